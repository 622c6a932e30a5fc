/*
 * The constructor binds a kernel-chosen loopback port and starts acceptLoop. Each accepted socket
 * gets its own thread running serveConnection, which reads one request, records it, then answers
 * from the scripted replies through replyFor. m_mutex guards the replies, the request log, the
 * never-answer flag and the thread list, and m_stopping is the only stop signal. waitForRequests
 * sleeps on m_requestArrived, which serveConnection notifies after appending each request.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace onetap_test {

namespace {

// NOTE: every blocking wait polls in short slices so the destructor can stop the server promptly.
const int s_pollSliceMs = 20;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Strips spaces and tabs in front, and spaces, tabs and CR behind. "  text/plain\r" gives
// "text/plain", and an all-blank string gives "".
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// Codes outside this table are sent with the phrase "Status".
const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    // Port 0 here lets bind pick a free port.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Reads back the port that bind picked for the socket.
int boundPort(int fd) {
    sockaddr_in address;
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// send may write only part of the buffer, so it loops. MSG_NOSIGNAL makes a closed peer an error
// return rather than SIGPIPE. Returns false on an error or a zero write.
bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

// ------------------------------------------------------------------------------------------------

LoopbackHttpServer::LoopbackHttpServer() {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        throw std::runtime_error("LoopbackHttpServer: socket() failed");
    sockaddr_in address = loopbackAddress(0);
    // Binds to port 0 on loopback, then listens with a backlog of 16.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listenFd, 16) != 0) {
        ::close(m_listenFd);
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    }
    // Read after bind so that url() and port() give the real port.
    m_port = boundPort(m_listenFd);
    // The thread starts last, once m_listenFd and m_port are set.
    m_acceptThread = std::thread(&LoopbackHttpServer::acceptLoop, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The accept loop and every connection loop see this within one 20 ms poll slice.
    m_stopping = true;
    m_acceptThread.join();
    // The accept thread has stopped, so no connection thread is added any more.
    for (std::thread& thread : m_connectionThreads)
        thread.join();
    ::close(m_listenFd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::setReply(const std::string& path, const Reply& reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = reply;
}

void LoopbackHttpServer::setReply(const std::string& path, int status, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.body = body;
    setReply(path, reply);
}

void LoopbackHttpServer::setNeverAnswer(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_neverAnswer = on;
}

int LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

int LoopbackHttpServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
                                          [&](const Request& request) { return request.path == path; }));
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// The predicate is checked first, so this returns true at once when n requests, or n of zero or
// less, are already in.
bool LoopbackHttpServer::waitForRequests(int n, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_requestArrived.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                     [&] { return static_cast<int>(m_requests.size()) >= n; });
}

// Binds a socket to port 0 to learn a free port, then closes it without listening.
int LoopbackHttpServer::unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int port = boundPort(fd);
    // Nothing listens on a port the kernel just handed out and took back: connecting is refused.
    ::close(fd);
    return port;
}

// Returns a copy taken under the lock. An unscripted path gets a default Reply with status 404 and
// an empty body. The global never-answer flag can only turn a reply's flag on, never off.
LoopbackHttpServer::Reply LoopbackHttpServer::replyFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply reply;
    auto found = m_replies.find(path);
    if (found != m_replies.end()) {
        reply = found->second;
    } else {
        reply.status = 404;
    }
    if (m_neverAnswer)
        reply.neverAnswer = true;
    return reply;
}

// ------------------------------------------------------------------------------------------------

void LoopbackHttpServer::acceptLoop() {
    while (!m_stopping) {
        pollfd waitFor = {m_listenFd, POLLIN, 0};
        // A timeout or poll error just loops back to check m_stopping.
        if (::poll(&waitFor, 1, s_pollSliceMs) <= 0)
            continue;
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // m_connectionThreads is guarded by m_mutex. Its threads are joined only in the
        // destructor, so the vector grows with every connection.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connectionThreads.emplace_back(&LoopbackHttpServer::serveConnection, this, fd);
    }
}

void LoopbackHttpServer::serveConnection(int fd) {
    std::string received;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    bool continueSent = false;
    Request request;

    // Read the request line, headers and a Content-Length body.
    while (!m_stopping) {
        // A request is complete when the body after the blank line is in. For example, headers
        // found at offset 100 put the body at 104, and Content-Length 5 needs 109 bytes received.
        // Extra bytes are ignored.
        if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd waitFor = {fd, POLLIN, 0};
        if (::poll(&waitFor, 1, s_pollSliceMs) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        // If the peer closes or fails before the request is complete, the connection is closed and
        // nothing is recorded.
        if (n <= 0) {
            ::close(fd);
            return;
        }
        received.append(buffer, static_cast<size_t>(n));
        // The head is parsed once, when the blank line first appears.
        if (headerEnd == std::string::npos) {
            headerEnd = received.find("\r\n\r\n");
            if (headerEnd == std::string::npos)
                continue;
            // "GET /a?b=1 HTTP/1.1" gives method "GET", target "/a?b=1" and path "/a".
            size_t lineEnd = received.find("\r\n");
            std::string requestLine = received.substr(0, lineEnd);
            size_t firstSpace = requestLine.find(' ');
            size_t secondSpace = requestLine.find(' ', firstSpace + 1);
            request.method = requestLine.substr(0, firstSpace);
            request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            request.path = request.target.substr(0, request.target.find('?'));
            size_t lineStart = lineEnd + 2;
            // Each header line is split at its first colon, and the name is trimmed and
            // lower-cased. A repeated name keeps its last value, and a line without a colon is
            // skipped.
            while (lineStart < headerEnd) {
                lineEnd = received.find("\r\n", lineStart);
                std::string line = received.substr(lineStart, lineEnd - lineStart);
                size_t colon = line.find(':');
                if (colon != std::string::npos)
                    request.headers[lowerCase(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
                lineStart = lineEnd + 2;
            }
            auto length = request.headers.find("content-length");
            if (length != request.headers.end())
                contentLength = static_cast<size_t>(std::strtoul(length->second.c_str(), nullptr, 10));
        }
        auto expect = request.headers.find("expect");
        // "Expect: 100-continue" gets one interim reply, so a client that waits for it goes on to
        // send the body. Before the headers are parsed, the map is empty and this does nothing.
        if (!continueSent && expect != request.headers.end() && lowerCase(expect->second) == "100-continue") {
            continueSent = true;
            sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        }
    }
    // The server stopped while reading, so the request is dropped unrecorded.
    if (m_stopping) {
        ::close(fd);
        return;
    }
    // The body is exactly contentLength bytes after the blank line.
    request.body = received.substr(headerEnd + 4, contentLength);

    // The reply is looked up by path without the query. The request is then recorded, and waiters
    // are notified after the lock is released, so a woken test sees it.
    Reply reply = replyFor(request.path);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    m_requestArrived.notify_all();

    // Reads and discards input until the peer closes, recv fails, or the server stops. Nothing is
    // ever sent back.
    if (reply.neverAnswer) {
        // Hold the connection until the client gives up or the server stops.
        while (!m_stopping) {
            pollfd waitFor = {fd, POLLIN, 0};
            if (::poll(&waitFor, 1, s_pollSliceMs) <= 0)
                continue;
            char buffer[256];
            if (::recv(fd, buffer, sizeof(buffer), 0) <= 0)
                break;
        }
        ::close(fd);
        return;
    }

    // For example, "HTTP/1.1 404 Not Found".
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.location.empty())
        head += "Location: " + reply.location + "\r\n";
    // An endless body has no Content-Length, so the client cannot know where it ends. The
    // connection is closed by the server.
    if (!reply.endlessBody)
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    sendAll(fd, head + reply.body);
    // Sends further copies of the body while the socket is writable. An empty body sends nothing
    // more. The loop stops on POLLERR or POLLHUP, a failed send, or the server stopping.
    while (reply.endlessBody && !reply.body.empty() && !m_stopping) {
        pollfd waitFor = {fd, POLLOUT, 0};
        if (::poll(&waitFor, 1, s_pollSliceMs) <= 0)
            continue;
        if ((waitFor.revents & (POLLERR | POLLHUP)) || !sendAll(fd, reply.body))
            break;
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

} // namespace onetap_test
