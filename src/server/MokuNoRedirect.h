#pragma once

#include <memory>

class QNetworkAccessManager;
class QObject;

namespace tavlo::server {

// Network sessions for the maker's server. A redirect is never followed (the
// 3xx answer itself is the result, so a token never travels to another host),
// and no cookie is stored or sent.
class MokuNoRedirect {
public:
    MokuNoRedirect() = delete;

    static std::unique_ptr<QNetworkAccessManager> newSession();
    // Owned by `parent`.
    static QNetworkAccessManager* newSession(QObject* parent);
};

}  // namespace tavlo::server
