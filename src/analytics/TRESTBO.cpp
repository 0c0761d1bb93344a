/*
 * Loads the transport library once per process into a single TRESTBO that is never freed, resolves
 * its exports, and converts texts between the program's UTF-8 and the library's UTF-16 handles.
 * Biblioteca must succeed before any text method is called, because those methods call through the
 * addresses it resolves.
 */
#include "analytics/TRESTBO.h"

#include "analytics/ErroREST.h"
#include "base/Paths.h"
#include "base/Utf16.h"

#include <dlfcn.h>

#include <mutex>

namespace analytics {
namespace {

constexpr const char* NomeBiblioteca = "libQuorvanREST.so";

// The copy beside the executable is tried first, so it is used instead of one found on the
// system's search path.
void* abreBiblioteca() {
    const std::string aoLado = (base::executableDir() / NomeBiblioteca).string();
    if (void* h = ::dlopen(aoLado.c_str(), RTLD_NOW | RTLD_LOCAL))
        return h;
    return ::dlopen(NomeBiblioteca, RTLD_NOW | RTLD_LOCAL);
}

template <typename Fn> bool busca(void* handle, const char* nome, Fn& destino) {
    destino = reinterpret_cast<Fn>(::dlsym(handle, nome));
    return destino != nullptr;
}

} // namespace

TRESTBO& TRESTBO::Biblioteca() {
    static std::mutex mutex;
    static TRESTBO* instancia = nullptr; // never released: workers may still be using it at exit
    std::lock_guard lock(mutex);
    if (instancia)
        return *instancia;
    TRESTBO nova;
    nova.handle_ = abreBiblioteca();
    // The load fails if any of the six required exports is missing; the short-circuit stops at the
    // first missing one.
    const bool completa = nova.handle_ && busca(nova.handle_, "Request", nova.Request) &&
                          busca(nova.handle_, "GeraSHA256", nova.GeraSHA256) &&
                          busca(nova.handle_, "QRAlocaTexto", nova.aloca_) &&
                          busca(nova.handle_, "QRLiberaTexto", nova.libera_) &&
                          busca(nova.handle_, "QRTamanhoTexto", nova.tamanho_) &&
                          busca(nova.handle_, "QRCopiaTexto", nova.copia_);
    if (!completa) {
        if (nova.handle_)
            ::dlclose(nova.handle_);
        throw ErroREST("Erro ao carregar a biblioteca QuorvanREST.dll.");
    }
    // This export is optional: a library without it still loads, and UltimoErro stays null.
    busca(nova.handle_, "QRUltimoErro", nova.UltimoErro);
    instancia = new TRESTBO(nova);
    return *instancia;
}

QRTexto TRESTBO::alocaTexto(const std::string& utf8) const {
    const std::u16string t = base::utf8ToUtf16(utf8);
    return aloca_(reinterpret_cast<const uint16_t*>(t.data()), static_cast<uint32_t>(t.size()));
}

std::string TRESTBO::leTexto(QRTexto texto) const {
    // The buffer is sized from the length the library reports, then shrunk to the number of units
    // the copy says it wrote.
    std::u16string t(tamanho_(texto), u'\0');
    t.resize(copia_(texto, reinterpret_cast<uint16_t*>(t.data()), static_cast<uint32_t>(t.size())));
    return base::utf16ToUtf8(t);
}

void TRESTBO::liberaTexto(QRTexto texto) const {
    libera_(texto);
}

} // namespace analytics
