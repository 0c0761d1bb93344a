#pragma once

// Owners of the client library's interfaces, for the layer's own use. Every interface the
// layer gets from libfbclient is held by one of these from the moment it arrives, so that no
// path (an error half-way, an early return) leaves one behind.

#include <memory>

namespace db::fb {

// Status objects and parameter-block builders go with dispose().
struct Disposer {
    template <class T>
    void operator()(T* p) const noexcept {
        p->dispose();
    }
};
// Reference-counted interfaces (provider, attachment, transaction, statement, cursor, blob,
// metadata) go with release().
struct Releaser {
    template <class T>
    void operator()(T* p) const noexcept {
        p->release();
    }
};

template <class T>
using Disposable = std::unique_ptr<T, Disposer>;
template <class T>
using Ref = std::unique_ptr<T, Releaser>;

// The closing calls (commit, rollback, detach, free, close) release the interface themselves
// when they succeed, and a release after them is a fault (it crashed over TCP). So the owner
// runs the call and then only forgets the interface; a call that fails leaves the interface with
// its owner, who releases it when it goes.
template <class T, class Close>
void closeWith(Ref<T>& owner, Close&& close) {
    close(owner.get());
    (void)owner.release();
}

} // namespace db::fb
