#include "agenda/CalendarThread.h"

namespace tavlo::agenda {

CalendarThread::CalendarThread(Factory factory) : factory_(std::move(factory)), worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("tavlo.calendar"));
    worker_->moveToThread(&thread_);
    thread_.start();
}

CalendarThread::~CalendarThread() {
    QMetaObject::invokeMethod(
        worker_, [this] { store_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void CalendarThread::post(std::function<void()> job) {
    QMetaObject::invokeMethod(worker_, std::move(job), Qt::QueuedConnection);
}

CalendarStore& CalendarThread::store() {
    if (!store_) store_ = factory_();
    return *store_;
}

StoreReachability::StoreReachability(QObject* owner, CalendarThread& thread, std::function<void()> changed)
    : owner_(owner), thread_(thread), changed_(std::move(changed)) {}

void StoreReachability::check() {
    if (checking_) return;
    checking_ = true;
    thread_.run(
        owner_, [](CalendarStore& store) { return store.reachable(); },
        [this](bool reachable) {
            checking_ = false;
            record(reachable);
        });
}

void StoreReachability::record(bool reachable) {
    if (known_ == reachable) return;
    known_ = reachable;
    changed_();
}

}  // namespace tavlo::agenda
