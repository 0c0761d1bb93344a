/*
 * Builds the usage reports' session callback, which holds the session by reference and reads it
 * afresh on each call.
 */
#include "login/FonteSessaoAnalytics.h"

namespace login {

analytics::FonteSessao fonteSessaoAnalytics(TSessao& sessao) {
    return [&sessao]() -> std::optional<analytics::DadosSessao> {
        try {
            const TFiliais& filial = sessao.getFilialLogada();
            return analytics::DadosSessao{sessao.getNomeComputador(), filial.Cgc, filial.Nomeempresa,
                                          sessao.getVersao()};
        } catch (const std::exception&) {
            // Any failure while reading, such as no branch logged in, gives nothing.
            return std::nullopt;
        }
    };
}

} // namespace login
