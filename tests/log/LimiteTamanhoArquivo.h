#pragma once

#include <csignal>
#include <sys/resource.h>

namespace logs::teste {

// Makes every write past `limite` bytes of a file fail with EFBIG, as a full disk would, for
// as long as it lives (root included). The signal that would end the process is ignored.
class LimiteTamanhoArquivo {
public:
    explicit LimiteTamanhoArquivo(rlim_t limite) {
        sinalAnterior_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit novo = anterior_;
        novo.rlim_cur = limite;
        ativo_ = ::setrlimit(RLIMIT_FSIZE, &novo) == 0;
    }
    ~LimiteTamanhoArquivo() {
        ::setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinalAnterior_);
    }
    bool ativo() const { return ativo_; }
    LimiteTamanhoArquivo(const LimiteTamanhoArquivo&) = delete;
    LimiteTamanhoArquivo& operator=(const LimiteTamanhoArquivo&) = delete;

private:
    rlimit anterior_{};
    bool ativo_ = false;
    void (*sinalAnterior_)(int) = SIG_DFL;
};

} // namespace logs::teste
