#include "server/MokuNoRedirect.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace tavlo::server {
namespace {

class NoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

void configure(QNetworkAccessManager& session) {
    session.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    session.setCookieJar(new NoCookies(&session));
}

}  // namespace

std::unique_ptr<QNetworkAccessManager> MokuNoRedirect::newSession() {
    auto session = std::make_unique<QNetworkAccessManager>();
    configure(*session);
    return session;
}

QNetworkAccessManager* MokuNoRedirect::newSession(QObject* parent) {
    auto* session = new QNetworkAccessManager(parent);
    configure(*session);
    return session;
}

}  // namespace tavlo::server
