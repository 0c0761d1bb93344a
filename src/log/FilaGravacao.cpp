#include "log/FilaGravacao.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logs {
namespace {

// Appends the whole block or nothing: a short write (disk full) is cut back so that the next
// line does not start in the middle of a broken one.
void acrescenta(const std::filesystem::path& arquivo, const std::string& bloco) noexcept {
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    struct stat antes {};
    const bool conheceTamanho = ::fstat(fd, &antes) == 0;
    std::size_t escrito = 0;
    while (escrito < bloco.size()) {
        const ssize_t n = ::write(fd, bloco.data() + escrito, bloco.size() - escrito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        escrito += static_cast<std::size_t>(n);
    }
    if (escrito < bloco.size() && escrito > 0 && conheceTamanho && S_ISREG(antes.st_mode)) {
        if (::ftruncate(fd, antes.st_size) != 0) {
            // Nothing left to try: the block is lost either way.
        }
    }
    ::close(fd);
}

} // namespace

FilaGravacao::FilaGravacao() {
    try {
        thread_ = std::thread(&FilaGravacao::executa, this);
    } catch (...) {
        // No thread to be had: every line is written by its caller.
        encerrada_ = true;
    }
}

FilaGravacao::~FilaGravacao() {
    encerra();
}

void FilaGravacao::enfileira(std::filesystem::path arquivo, std::string linha) noexcept {
    try {
        std::unique_lock lock(mutex_);
        if (encerrada_) {
            const Item item{std::move(arquivo), std::move(linha)};
            grava({&item, 1});
            return;
        }
        fila_.push_back({std::move(arquivo), std::move(linha)});
        ++enfileirados_;
        lock.unlock();
        temTrabalho_.notify_one();
    } catch (...) {
        // Out of memory: the line is lost, the caller goes on.
    }
}

void FilaGravacao::flush() noexcept {
    std::unique_lock lock(mutex_);
    const auto alvo = enfileirados_;
    gravou_.wait(lock, [&] { return gravados_ >= alvo || encerrada_; });
}

void FilaGravacao::encerra() noexcept {
    std::call_once(encerramento_, [this] {
        {
            std::lock_guard lock(mutex_);
            encerrando_ = true;
        }
        temTrabalho_.notify_one();
        if (thread_.joinable())
            thread_.join();
    });
}

void FilaGravacao::executa() noexcept {
    std::unique_lock lock(mutex_);
    for (;;) {
        temTrabalho_.wait(lock, [this] { return !fila_.empty() || encerrando_; });
        if (fila_.empty()) {
            // Decided under the lock, so no line can slip in between the last batch and the
            // switch to writing in the caller's thread.
            encerrada_ = true;
            gravou_.notify_all();
            return;
        }
        std::vector<Item> lote;
        lote.swap(fila_);
        lock.unlock();
        grava(lote);
        lock.lock();
        gravados_ += lote.size();
        gravou_.notify_all();
    }
}

void FilaGravacao::grava(std::span<const Item> itens) noexcept {
    try {
        // Consecutive lines of the same file go out in one open/write/close.
        std::string bloco;
        for (std::size_t inicio = 0; inicio < itens.size();) {
            std::size_t fim = inicio;
            bloco.clear();
            while (fim < itens.size() && itens[fim].arquivo == itens[inicio].arquivo)
                bloco += itens[fim++].linha;
            acrescenta(itens[inicio].arquivo, bloco);
            inicio = fim;
        }
    } catch (...) {
        // Out of memory while joining lines: this batch is lost.
    }
}

} // namespace logs
