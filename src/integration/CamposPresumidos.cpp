/*
 * Walks a fixed list of tables and the columns the integration relies on, probing each table and
 * then each of its columns, and builds one message naming what is absent. A table flagged
 * criadaSeAusente that is missing is skipped, since it will be created whole later; any other
 * missing table reports all its columns as absent.
 */
#include "integration/CamposPresumidos.h"

#include <string_view>
#include <vector>

namespace integracao {
namespace {

struct CamposDaTabela {
    std::string_view tabela;
    std::vector<std::string_view> campos;
    // The opening upgrade creates the table whole when it is missing altogether.
    bool criadaSeAusente = false;
};

// List order is message order: tables, and columns within each table, appear as written here.
const CamposDaTabela presumidos[] = {
    {"MVINTEGGERAL",
     {"ORDEM", "ACAO", "TABELA", "CHAVE0", "CHAVE1", "CHAVE2", "CHAVE3", "CHAVE4", "CHAVE5", "CHAVE6",
      "CHAVE7", "CHAVE8", "CHAVE9"},
     true},
    {"INTEGMAQUINA", {"ORDEM", "MAQUINA", "ATUALIZOU", "DATAATUAL"}},
    {"IGFMAQUINA", {"MAQUINA"}},
};

// Joins names with ", ", for example {"ORDEM", "MAQUINA"} gives "ORDEM, MAQUINA".
std::string lista(const std::vector<std::string_view>& nomes) {
    std::string texto;
    for (auto nome : nomes)
        texto += (texto.empty() ? "" : ", ") + std::string(nome);
    return texto;
}

} // namespace

std::string CamposPresumidosAusentes(const schema::TRotinasComunsConfiguracao& rotinas,
                                     db::Connection& conexao) {
    std::string ausentes;
    for (const auto& [tabela, campos, criadaSeAusente] : presumidos) {
        const std::string nomeTabela(tabela);
        std::string daTabela;
        if (!rotinas.fbExisteObjeto(conexao, "", nomeTabela, schema::tipo::tabela)) {
            if (criadaSeAusente)
                continue;
            daTabela = "tabela inexistente: " + lista(campos);
        } else {
            for (auto campo : campos)
                if (!rotinas.fbExisteObjeto(conexao, std::string(campo), nomeTabela, schema::tipo::campo))
                    daTabela += (daTabela.empty() ? "" : ", ") + std::string(campo);
        }
        // A table with nothing missing adds nothing, so the result stays empty when everything is
        // present.
        if (!daTabela.empty())
            ausentes += (ausentes.empty() ? "" : "; ") + nomeTabela + " (" + daTabela + ")";
    }
    return ausentes;
}

} // namespace integracao
