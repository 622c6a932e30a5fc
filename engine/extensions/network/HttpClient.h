// CCHttpClient: runs CCHttpRequests one at a time on a worker thread and delivers each reply on
// the main thread, through a scheduler timer of its own.
#ifndef ONETAP_ENGINE_EXTENSIONS_NETWORK_HTTPCLIENT_H
#define ONETAP_ENGINE_EXTENSIONS_NETWORK_HTTPCLIENT_H

#include "extensions/network/HttpRequest.h"
#include "extensions/network/HttpResponse.h"

NS_CC_BEGIN
class CCScheduler;
NS_CC_END

NS_CC_EXT_BEGIN

class HttpWorker;

/**
 * The process-wide HTTP client.
 *
 * - send() queues a request; one worker thread performs the requests in the order they were sent.
 * - Replies are delivered on the main thread by a timer of the client (interval 0) that the
 *   director's scheduler runs: at most one reply per frame, in completion order. The timer is paused
 *   while nothing is pending, so the very first reply comes one frame after it is ready (the
 *   scheduler's first-tick rule); pausing the director holds replies back.
 * - A slow or dead server never blocks a frame. At process exit a request still running is
 *   abandoned at once; its callback is never called.
 */
class CCHttpClient : public CCObject {
public:
    /** The shared client, made on first use. */
    static CCHttpClient* getInstance();
    /** Stops the worker (abandoning the request in flight), releases every request not delivered
     *  (their callbacks never run) and drops the client. The next getInstance() makes a new one. */
    static void destroyInstance();

    /** Retains request and queues it. NULL is ignored. */
    void send(CCHttpRequest* request);

    /** Seconds allowed to connect (default 30); taken when a request is sent. */
    void setTimeoutForConnect(int value) { m_nTimeoutForConnect = value; }
    int getTimeoutForConnect() const { return m_nTimeoutForConnect; }

    /** Seconds allowed for the whole transfer (default 60); taken when a request is sent. */
    void setTimeoutForRead(int value) { m_nTimeoutForRead = value; }
    int getTimeoutForRead() const { return m_nTimeoutForRead; }

private:
    CCHttpClient();
    virtual ~CCHttpClient();

    /** The timer: hands one finished request to its callback. */
    void dispatchResponseCallbacks(float delta);
    /** Makes sure the dispatch timer lives on the director's current scheduler; returns it. */
    CCScheduler* attachToScheduler();

    int m_nTimeoutForConnect; // seconds
    int m_nTimeoutForRead;    // seconds
    int m_nPendingCount;      // sent but not yet delivered
    HttpWorker* m_pWorker;    // the worker thread and its queues
};

NS_CC_EXT_END

#endif
