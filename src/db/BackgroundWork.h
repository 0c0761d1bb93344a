#pragma once

#include "db/Connection.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace db {

// Database work that need not hold up its caller, on an attachment and a thread of its own.
// Its owner either waits for it or stops it; stopping cancels the statement under way, so it
// returns promptly whatever the work is doing. The destructor stops it.
class BackgroundWork {
public:
    using Work = std::function<void(Connection&)>;

    BackgroundWork(ConnectionParams params, Work work);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Until the work ends; the error that ended it, if any.
    std::optional<std::string> wait();
    // Ends the work where it is. What it had done and committed stays. A stop is no error: only
    // an error the work had already ended with is returned.
    std::optional<std::string> stop();
    bool finished() const;

private:
    void run(const ConnectionParams& params, const Work& work);

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    Connection* attached_ = nullptr; // the worker's attachment while the work may run on it
    bool stopping_ = false;
    bool finished_ = false;
    std::optional<std::string> error_;
    std::thread thread_;
};

} // namespace db
