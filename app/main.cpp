// CGI entry: one request per process. Reads the request, lets the dispatcher
// answer it and writes the response. A request that ends through an
// exception gets the fixed status-500 page, which shows no exception text.
#include <exception>
#include <iostream>

#include "platform/cgi.h"
#include "app/dispatcher.h"

int main() {
    std::ios::sync_with_stdio(false);
    TWebResponse response;
    try {
        TWebRequest request = ReadCGIRequest(ProcessEnv, std::cin);
        WModWebActionItem1Action(request, response);
    } catch (...) {
        response = InternalErrorResponse();
    }
    try {
        WriteCGIResponse(response, std::cout);
    } catch (...) {
        return 1;
    }
    return 0;
}
