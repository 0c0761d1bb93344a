#pragma once

#include "rest/QuorvanREST.h"

#include <string>

namespace analytics {

// The loaded transport library: its handle and the addresses of its exports. One per process,
// made at the first successful call of Biblioteca and kept until the end.
class TRESTBO {
public:
    // Loads libQuorvanREST.so from the executable's folder, else from the system's search path.
    // A failure raises ErroREST "Erro ao carregar a biblioteca QuorvanREST.dll." and leaves
    // nothing behind, so the next call tries again. Safe from many threads.
    static TRESTBO& Biblioteca();

    QRRequestFn Request = nullptr;
    QRGeraSHA256Fn GeraSHA256 = nullptr;
    QRUltimoErroFn UltimoErro = nullptr; // null in a library older than this export

    // Texts in the program's UTF-8, converted to and from the library's UTF-16.
    QRTexto alocaTexto(const std::string& utf8) const;
    std::string leTexto(QRTexto texto) const;
    void liberaTexto(QRTexto texto) const;

private:
    TRESTBO() = default;
    void* handle_ = nullptr;
    QRAlocaTextoFn aloca_ = nullptr;
    QRLiberaTextoFn libera_ = nullptr;
    QRTamanhoTextoFn tamanho_ = nullptr;
    QRCopiaTextoFn copia_ = nullptr;
};

} // namespace analytics
