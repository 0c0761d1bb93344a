/*
 * Reads and writes ZIP archives with libzip for the log tests. entradasDoZip opens an archive
 * read-only with consistency checks and returns each entry's bytes by name, reporting problems as
 * non-fatal test failures so the test can continue. criaZip builds an archive from a
 * name-to-content map and throws on any failure.
 */
#include "ArquivoZip.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <zip.h>

namespace logs::teste {

std::map<std::string, std::string> entradasDoZip(const std::filesystem::path& arquivoZip) {
    std::map<std::string, std::string> entradas;
    int erro = 0;
    // Read-only, so zip_discard releases the archive without writing anything back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(
        zip_open(arquivoZip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro), zip_discard);
    if (!zip) {
        ADD_FAILURE() << "não abriu " << arquivoZip << " (erro libzip " << erro << ")";
        return entradas;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
        zip_stat_t info;
        zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &info);
        // Sized from the entry's stat; on a failed read the entry is still stored with its
        // zero-filled bytes, so the test sees both the entry and the failure.
        std::string conteudo(info.size, '\0');
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entrada(
            zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0), zip_fclose);
        if (!entrada ||
            zip_fread(entrada.get(), conteudo.data(), info.size) != static_cast<zip_int64_t>(info.size))
            ADD_FAILURE() << "não leu " << info.name << " de " << arquivoZip;
        entradas[info.name] = std::move(conteudo);
    }
    return entradas;
}

void criaZip(const std::filesystem::path& arquivoZip, const std::map<std::string, std::string>& entradas) {
    int erro = 0;
    zip_t* zip = zip_open(arquivoZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (zip == nullptr)
        throw std::runtime_error("zip_open falhou");
    for (const auto& [nome, conteudo] : entradas) {
        // The buffer is only referenced; libzip reads it when zip_close writes the archive, so the
        // map's strings must outlive that call.
        zip_source_t* origem = zip_source_buffer(zip, conteudo.data(), conteudo.size(), 0);
        if (origem == nullptr || zip_file_add(zip, nome.c_str(), origem, 0) < 0)
            throw std::runtime_error("zip_file_add falhou");
    }
    // The archive is written at this point, so write errors only show up here.
    if (zip_close(zip) < 0)
        throw std::runtime_error("zip_close falhou");
}

} // namespace logs::teste
