// A small HTTP/1.1 server on 127.0.0.1 for tests: each test starts its own, scripts the reply per
// path, and points the code under test at url(path). One thread accepts, one thread serves each
// connection, every reply closes its connection.
#ifndef ONETAP_TESTS_SUPPORT_LOOPBACKHTTPSERVER_H
#define ONETAP_TESTS_SUPPORT_LOOPBACKHTTPSERVER_H

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace onetap_test {

class LoopbackHttpServer {
public:
    /** What the server answers for one path. */
    struct Reply {
        int status = 200; // HTTP status code sent
        std::string body; // body bytes, sent as they are (may hold NULs)
        std::string contentType = "text/plain";
        bool neverAnswer = false; // read the request, then hold the connection open silently
        std::string location;     // sent as the Location header when not empty (redirects)
        bool endlessBody = false; // no Content-Length: body sent again and again until the client leaves
    };

    /** One request as received. */
    struct Request {
        std::string method;                         // "GET", "POST", ...
        std::string target;                         // path with query, as on the request line
        std::string path;                           // target without the query
        std::map<std::string, std::string> headers; // names lower-cased
        std::string body;
    };

    /** Binds a free port on 127.0.0.1 and starts serving. Unscripted paths answer 404, empty body. */
    LoopbackHttpServer();
    /** Stops serving: closes every connection, including held ones, and joins the threads. */
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    /** "http://127.0.0.1:<port>" + path (path starts with '/'). */
    std::string url(const std::string& path) const;

    /** Scripts the reply for a path (query ignored when matching). */
    void setReply(const std::string& path, const Reply& reply);
    void setReply(const std::string& path, int status, const std::string& body);
    /** Every path, scripted or not, holds its connection without answering while this is on. */
    void setNeverAnswer(bool on);

    /** Requests fully received so far (also those never answered). */
    int requestCount() const;
    int requestCount(const std::string& path) const;
    std::vector<Request> requests() const;
    /** Waits up to timeoutSeconds until at least n requests were received; true if they were. */
    bool waitForRequests(int n, double timeoutSeconds) const;

    /** A loopback port with nothing listening on it right now (connections are refused). */
    static int unusedPort();

private:
    void acceptLoop();
    void serveConnection(int fd);
    Reply replyFor(const std::string& path) const;

    int m_listenFd = -1;                 // listening socket
    int m_port = 0;                      // bound port
    std::atomic<bool> m_stopping{false}; // set by the destructor; every loop polls it
    std::thread m_acceptThread;          // runs acceptLoop
    mutable std::mutex m_mutex;          // guards everything below
    mutable std::condition_variable m_requestArrived;
    std::vector<std::thread> m_connectionThreads;
    std::map<std::string, Reply> m_replies; // scripted replies by path
    bool m_neverAnswer = false;
    std::vector<Request> m_requests; // received requests, in order
};

} // namespace onetap_test

#endif
