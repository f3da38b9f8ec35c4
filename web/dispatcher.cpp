#include "web/dispatcher.h"

// Placeholder answer until the dispatcher is built.
void WModWebActionItem1Action(const TWebRequest& Request, TWebResponse& Response) {
    Response.Content = "<html><body><p>Vireon</p></body></html>";
}
