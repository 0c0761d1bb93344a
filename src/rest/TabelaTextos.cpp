/*
 * Stores the library's texts in one process-wide map from number to UTF-16 string, with every
 * access under a single mutex so threads can allocate, read and release at once. An empty text is
 * never stored and is represented by 0, and an unknown number reads as empty. The UTF-8 functions
 * only convert around the UTF-16 ones.
 */
#include "rest/TabelaTextos.h"

#include "base/Utf16.h"

#include <mutex>
#include <unordered_map>

namespace rest {
namespace {

struct Tabela {
    std::mutex mutex;
    std::unordered_map<QRTexto, std::u16string> textos;
    QRTexto proximo = 1;
};

Tabela& tabela() {
    static Tabela* t = new Tabela; // outlives the workers still running at exit
    return *t;
}

} // namespace

QRTexto alocaTexto(std::u16string texto) {
    if (texto.empty())
        return 0;
    auto& t = tabela();
    std::lock_guard lock(t.mutex);
    // Numbers wrap after 2^32 texts; skip 0 and any still held.
    while (t.proximo == 0 || t.textos.contains(t.proximo))
        ++t.proximo;
    const QRTexto numero = t.proximo++;
    t.textos.emplace(numero, std::move(texto));
    return numero;
}

void liberaTexto(QRTexto texto) {
    if (texto == 0)
        return;
    auto& t = tabela();
    std::lock_guard lock(t.mutex);
    t.textos.erase(texto);
}

std::u16string leTexto(QRTexto texto) {
    if (texto == 0)
        return {};
    auto& t = tabela();
    std::lock_guard lock(t.mutex);
    const auto it = t.textos.find(texto);
    // The text is copied out under the lock, so a concurrent release cannot pull it from under the
    // caller.
    return it == t.textos.end() ? std::u16string{} : it->second;
}

QRTexto alocaUtf8(std::string_view texto) {
    return alocaTexto(base::utf8ToUtf16(texto));
}

std::string leUtf8(QRTexto texto) {
    return base::utf16ToUtf8(leTexto(texto));
}

} // namespace rest
