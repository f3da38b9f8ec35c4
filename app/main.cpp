// CGI entry: one request per process.
int main() { return 0; }
