#pragma once
// A connection kept between requests that one thread sends one after another (a collector's
// batches): the address is looked up and connected once, not for every request, and made again
// by itself when the other side has closed it. One thread at a time.

namespace wf {

class HttpSession {
  public:
    HttpSession() = default;
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

  private:
    friend class HttpClient;
    void* handle_ = nullptr;  // the transfer library's handle, made by the first request
};

}  // namespace wf
