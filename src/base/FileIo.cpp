/*
 * Reads and replaces files through POSIX descriptors, turning each failure into std::runtime_error
 * with the system's reason. A write fills a TemporaryFile beside the target, syncs and closes it,
 * then renames it over the target. Until markRenamed is called, its destructor unlinks it, so a
 * throw anywhere on the way leaves the old file and no leftover. Reads check the file's kind and
 * size before reading and again while reading.
 */
#include "base/FileIo.h"

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <random>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace base {
namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void failWriting(const std::filesystem::path& path, int error) {
    throw std::runtime_error(
        fmt::format("Não foi possível gravar o arquivo \"{}\": {}", path.string(), systemReason(error)));
}

// Closes the descriptor and removes the temporary file unless the rename took it over.
class TemporaryFile {
public:
    // The name is the target's plus ".tmp", the process id, a per-process counter and a random
    // number. O_EXCL never opens an existing file, so a clash (EEXIST) only makes it try another
    // name, up to 100 times; any other error stops the loop and is thrown.
    TemporaryFile(const std::filesystem::path& target, mode_t mode) {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            path_ = target;
            path_ += fmt::format(".tmp{}-{}-{:08x}", ::getpid(), counter++, random());
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            failWriting(target, errno);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        // Also runs when the caller throws after a failed write, fchmod or rename, so the
        // half-written temporary file disappears.
        if (!renamed_)
            ::unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Closing reports write-back errors, so it is checked before the rename.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void markRenamed() { renamed_ = true; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// A write may take fewer bytes than asked, so the loop drops what was written and sends the rest;
// EINTR is retried. False leaves errno for the caller's message.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename itself already happened
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> readFileIfExists(const std::filesystem::path& path, std::size_t maxSize) {
    // Non-blocking, so a FIFO without a writer cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOTDIR means some part of the path is a file rather than a folder, so the file cannot exist
    // there either; both read as missing.
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw std::runtime_error(
            fmt::format("Não foi possível ler o arquivo \"{}\": {}", path.string(), systemReason(errno)));
    }
    struct stat info {};
    const int statResult = ::fstat(fd, &info);
    // errno is kept here because the close below may change it before the message is built.
    const int statError = errno;
    // Example with the default limit of 1 MiB: a 2 MiB file is refused here without a byte read,
    // and the message says "1024 KiB".
    if (statResult != 0 || !S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > maxSize) {
        ::close(fd);
        const std::string reason =
            statResult != 0          ? systemReason(statError)
            : !S_ISREG(info.st_mode) ? std::string("não é um arquivo comum")
                                     : fmt::format("tem {} bytes, mais que o limite de {} KiB",
                                                   static_cast<std::uintmax_t>(info.st_size), maxSize / 1024);
        throw std::runtime_error(fmt::format("Não foi possível ler o arquivo \"{}\": {}.", path.string(), reason));
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw std::runtime_error(
                fmt::format("Não foi possível ler o arquivo \"{}\": {}", path.string(), systemReason(error)));
        }
        content.append(buffer, static_cast<std::size_t>(got));
        if (content.size() > maxSize) { // grown since, or a file whose size the system does not tell
            ::close(fd);
            throw std::runtime_error(fmt::format("Não foi possível ler o arquivo \"{}\": tem mais que o limite de {} KiB.",
                                                 path.string(), maxSize / 1024));
        }
    }
    ::close(fd);
    return content;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view content, Permissao permissao) {
    // Through a symbolic link the file it points to is replaced, not the link.
    std::filesystem::path target = path;
    std::error_code ec;
    // If resolving the link fails, the path is used as given.
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec)
            target = resolved;
    }

    // 0666 lets the umask decide the mode of a new file; a private one is never readable by
    // others, not even for a moment before its mode is set.
    TemporaryFile temporary(target, permissao == Permissao::Privada ? 0600 : 0666);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // The rename brings the temporary file's mode along, so the existing file's bits (07777 keeps
    // setuid, setgid and sticky too) are copied onto it. With Privada, an existing 0644 gives 0644
    // & 0600 = 0600, an existing 0400 stays 0400, and a missing file gets 0600.
    mode_t mode = exists ? existing.st_mode & 07777 : 0;
    if (permissao == Permissao::Privada)
        mode = exists ? mode & 0600 : 0600;
    if ((exists || permissao == Permissao::Privada) && ::fchmod(temporary.fd(), mode) != 0)
        failWriting(path, errno);
    // fsync puts the content on disk before the name points at it, and close is checked because it
    // can report a write-back error.
    if (!writeAll(temporary.fd(), content) || ::fsync(temporary.fd()) != 0 || temporary.close() != 0)
        failWriting(path, errno);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        failWriting(path, errno);
    // From here the temporary path is the target's name, so the destructor must not unlink it.
    temporary.markRenamed();
    syncFolder(target.parent_path());
}

} // namespace base
