// CGI entry: one request per process. Reads the request, lets the dispatcher
// answer it and writes the response (AnswerCGIRequest: status 400 for a
// refused request field, the fixed status-500 page for any other failure).
#include <iostream>

#include "app/dispatcher.h"
#include "platform/cgi.h"

int main() {
    std::ios::sync_with_stdio(false);
    const TWebResponse response = AnswerCGIRequest(ProcessEnv, std::cin);
    try {
        WriteCGIResponse(response, std::cout);
    } catch (...) {
        return 1;
    }
    return 0;
}
