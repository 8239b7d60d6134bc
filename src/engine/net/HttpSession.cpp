/*
 * Frees the curl handle, if a request ever made one.
 */
#include "engine/net/HttpSession.h"

#include <curl/curl.h>

namespace wf {

HttpSession::~HttpSession() {
    if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

}  // namespace wf
