/*
 * Points the executable-folder lookup at the temporary folder while the object lives, and resets
 * it with an empty path on destruction.
 */
#include "support/BesideExecutable.h"

#include "base/Paths.h"

namespace testsupport {

BesideExecutable::BesideExecutable(const std::string& prefix) : dir_(prefix) {
    base::overrideExecutableDir(dir_.path());
}

BesideExecutable::~BesideExecutable() {
    base::overrideExecutableDir({});
}

} // namespace testsupport
