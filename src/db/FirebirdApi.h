#pragma once

// The one place that touches libfbclient's global interfaces. Internal to the layer.

#include <firebird/Interface.h>

#include <string>

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A throwing status wrapper that gives its status object back when it goes.
class Status {
public:
    Status() : status_(master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Turns a client-library failure into db::Error with the server's text.
[[noreturn]] void raise(const Firebird::FbException& e);

// Windows-1252 at the wire, UTF-8 inside.
std::string toWire(const std::string& utf8);
std::string fromWire(const char* data, std::size_t length);

} // namespace db::fb
