#include "db/BackgroundWork.h"

#include <chrono>

namespace db {

BackgroundWork::BackgroundWork(ConnectionParams params, Work work)
    : thread_([this, params = std::move(params), work = std::move(work)] { run(params, work); }) {}

BackgroundWork::~BackgroundWork() {
    stop();
}

void BackgroundWork::run(const ConnectionParams& params, const Work& work) {
    std::optional<std::string> error;
    try {
        Connection connection(params);
        connection.open();
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            attached_ = &connection;
            stopping = stopping_;
        }
        try {
            if (!stopping)
                work(connection);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "erro desconhecido no trabalho em segundo plano";
        }
        std::lock_guard lock(mutex_);
        attached_ = nullptr;
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::lock_guard lock(mutex_);
    // A cancelled statement ends in an error: that one is the stop, not a failure.
    if (!stopping_)
        error_ = std::move(error);
    finished_ = true;
    ended_.notify_all();
}

std::optional<std::string> BackgroundWork::wait() {
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    return error_;
}

std::optional<std::string> BackgroundWork::stop() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        // A cancel that arrives between two statements, or while the worker is still
        // attaching, may find nothing to cancel: it is repeated until the work has ended.
        while (!finished_) {
            if (attached_)
                attached_->cancelOperation();
            ended_.wait_for(lock, std::chrono::milliseconds(50));
        }
    }
    return wait();
}

bool BackgroundWork::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

} // namespace db
