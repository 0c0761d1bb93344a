// The integration schema as data: every table the opening upgrade ensures, with its
// columns in the order they are added, its keys and its indices.

#include "integration/TabelasIntegracao.h"

#include <stdexcept>
#include <string>

namespace integracao {

namespace {

constexpr bool NN = true;

template <typename T>
const T& procura(std::span<const T> itens, std::string_view tabela, std::string_view nome) {
    for (const auto& item : itens)
        if (item.nome == nome)
            return item;
    throw std::logic_error("A tabela " + std::string(tabela) + " não tem " + std::string(nome) + ".");
}

// Integration parameters, one row.
constexpr Coluna colunasParaWeb[] = {
    {"NROREGSINC", "INTEIRO"},
    {"NRODIASPERMANINF", "INTEIRO"},
    {"CLIENTESERVIDOR", "VARCHAR8"},
    {"INTEGRECEBER", "VARCHAR1"},
    {"INTEGPAGAR", "VARCHAR1"},
    {"INTEGBANCO", "VARCHAR1", !NN, "N"},
    // Its default, the support mailbox, comes from suporte.ini when the upgrade runs.
    {"EMAILERRO", "VARCHAR100"},
    {"DATAHORAENVIOEMAILERRO", "DATA"},
    {"UTILIZAINTEGWEBSERVICE", "VARCHAR1", !NN, "N"},
    {"CADASTROFILIAISCENTRALIZADOR", "INTEIRO"},
    {"EMAILERROCLIENTE", "BLOB50"},
    {"ENVIAEMAILSUPORTE", "INTEIRO", !NN, "0"},
    {"USUARIOEMAIL", "VARCHAR100"},
    {"SENHAEMAIL", "VARCHAR100"},
    {"HOSTEMAIL", "VARCHAR100"},
    {"REMETENTE", "VARCHAR100"},
    {"USASSL", "INTEIRO", !NN, "0"},
    {"PORTAEMAIL", "INTEIRO", !NN, "587"},
    {"QTDREGISTROSFILA", "INTEIRO"},
    {"DATAULTIMALIMPEZA", "DATA"},
    {"DTCRIACAOGENERATOR", "DATA"}, // the marker of the generator seeding
};

// The change log. ORDEM, ACAO, TABELA and CHAVE0 to CHAVE9 come with the table; the upgrade
// adds two columns and widens CHAVE1 of older databases.
constexpr Coluna colunasMvIntegGeral[] = {
    {"INCINTEGMAQUINA", "VARCHAR1", !NN, "S"},
    {"ATUALIZARCAMPOS", "VARCHAR500"},
    {"CHAVE1", "VARCHAR50"},
    // As wide as PGRAVA_MVINTEGGERAL takes it: a longer key would fail the ERP's write.
    {"CHAVE0", "VARCHAR50"},
};
constexpr Indice indicesMvIntegGeral[] = {{"MVINTEGGERAL_IDX1", "INCINTEGMAQUINA, ACAO, TABELA"}};

// Delivery state per change item and machine; ORDEM, MAQUINA, ATUALIZOU and DATAATUAL are
// written by the replication processes.
constexpr Coluna colunasIntegMaquina[] = {
    {"IDSINC", "INTEIRO"},
    {"MAQUINAECF", "VARCHAR4", NN, "0000"},
};
constexpr Indice indicesIntegMaquina[] = {
    {"IDXINTMAQATUALIZ", "MAQUINA, ATUALIZOU"},
    {"IDXINTMAQORDEM", "ORDEM"},
    {"INTEGMAQUINA_IDX1", "MAQUINA, MAQUINAECF"},
};

// Machines registered for synchronisation; MAQUINA comes with the table.
constexpr Coluna colunasIgfMaquina[] = {
    {"INTERVALO", "VARCHAR5"},
    {"ULTRECEB", "DATA"},
    {"ULTENVIO", "DATA"},
    {"QTDREGRECEB", "INTEIRO"},
    {"MAQUINAECF", "VARCHAR4", NN, "0000"},
};
constexpr Indice indicesIgfMaquina[] = {{"IGFMAQUINA_IDX1", "MAQUINA"}};

// Items received from the branches.
constexpr Coluna colunasIntegReceb[] = {
    {"CODEMPRESA", "CHAR2", NN},
    {"ORDEM", "INTEIRO", NN},
    {"TABELA", "VARCHAR50"},
    {"CHAVE", "VARCHAR250"},
    {"MAQUINAECF", "VARCHAR4", NN, "0000"},
};

// Errors of the replication processes.
constexpr Coluna colunasIntegErro[] = {
    {"CODEMPRESA", "CHAR2", NN}, {"IDINTEGERRO", "INTEIRO", NN},      {"DATAERRO", "DATA"},
    {"MSGERRO", "BLOB50"},       {"CONFERIDO", "VARCHAR1", !NN, "N"}, {"MAQUINAECF", "VARCHAR4", NN, "0000"},
};
constexpr Indice indicesIntegErro[] = {{"INTEGERRO_IDX1", "CODEMPRESA, MAQUINAECF, CONFERIDO"}};

// Stock transfers between branches awaiting synchronisation.
constexpr Coluna colunasMvIntegTransfEst[] = {
    {"DATATRANSFERENCIA", "DATA", NN},
    {"DOCUMENTO", "CHAR10", NN},
    {"EMPRESAORIGEM", "CHAR2", NN},
    {"EMPRESADESTINO", "CHAR2", NN},
    {"CODPROD", "CHAR8", NN},
    {"CODGRADE", "GRADE", NN},
    {"DATASINC", "DATA"},
};

// Transfers of TRANSF_ESTOQUE awaiting synchronisation.
constexpr Coluna colunasMvIntegTransf_Est[] = {
    {"ID_TRANSF_ESTOQUE", "INTEIRO", NN},
    {"CODEMPRESA_ORIGEM", "CHAR2", NN},
    {"CODEMPRESA_DESTINO", "CHAR2", NN},
    {"DATASINC", "DATA"},
};

// Offline price table by operator.
constexpr Coluna colunasPrecoOperadoraOffline[] = {
    {"REFERENCIA", "CHAR20", NN},   {"CODTVENDA", "CHAR4", NN},       {"NUMEROPARCELAS", "INTEIRO", NN, "0"},
    {"INICIOVIGENCIA", "DATA", NN}, {"TABELA", "CHAR5", NN},          {"PRECO", "NUMERICO"},
    {"CODPROD", "VARCHAR6"},        {"CODPROMO", "INTEIRO", NN, "0"}, {"CODSERV", "CHAR6", NN, "000000"},
};

// Queue of statements for the queue manager.
constexpr Coluna colunasFilaIntegOffline[] = {
    {"ID", "INTEIRO", NN, "0"},     {"ID_ORIGEM", "INTEIRO", NN, "0"},
    {"CODEMPRESA", "VARCHAR2", NN}, {"MAQUINA", "VARCHAR4"},
    {"ACAO", "VARCHAR1"},           {"STATUS", "INTEIRO", !NN, "0"},
    {"TABELA", "VARCHAR100"},       {"SCRIPT", "BLOB50", NN},
    {"DATA_INCLUSAO", "DATA"},      {"DATA_EXECUCAO", "DATA"},
    {"MSG_ERRO", "VARCHAR500"},
};
constexpr Indice indicesFilaIntegOffline[] = {
    {"FILAINTEGOFFLINE_IDX1", "ID_ORIGEM, CODEMPRESA, MAQUINA, TABELA"},
    {"FILAINTEGOFFLINE_IDX2", "CODEMPRESA, MAQUINA, STATUS"},
};

// Field values of a queue entry.
constexpr Coluna colunasFilaIntegOfflineCampos[] = {
    {"ID", "INTEIRO", NN, "0"}, {"ID_FILA", "INTEIRO", NN, "0"}, {"CAMPO", "VARCHAR100", NN},
    {"TIPO", "VARCHAR1"},       {"CAMPOSTRING", "VARCHAR1600"},  {"CAMPOCHAR", "VARCHAR1", !NN, "0"},
    {"CAMPODATE", "DATA"},      {"CAMPOINTEGER", "INTEIRO"},     {"CAMPOFLOAT", "NUMERICO"},
    {"CAMPOBLOB", "BLOB50"},
};
constexpr Indice indicesFilaIntegOfflineCampos[] = {{"FILAINTEGOFFLINE_CAMPOS_IDX1", "ID_FILA"}};

// History of deliveries, kept when INTEGMAQUINA rows are purged.
constexpr Coluna colunasRegistrosIntegrados[] = {
    {"ORDEM", "INTEIRO", NN},
    {"MAQUINA", "CHAR40", NN},
    {"MAQUINAECF", "VARCHAR4", NN},
    {"DATAINTEG", "DATA", NN},
};

// When a transfer or an order was synchronised; the mark of integration stock movements.
constexpr Coluna colunaDataSinc[] = {{"DATASINC", "DATA"}};
constexpr Coluna colunaIntegOffline[] = {{"INTEGOFFLINE", "VARCHAR1"}};

} // namespace

const Coluna& Tabela::coluna(std::string_view nome) const {
    return procura(colunas, this->nome, nome);
}

const Indice& Tabela::indice(std::string_view nome) const {
    return procura(indices, this->nome, nome);
}

namespace tabelas {
constinit const Tabela paraWeb{"PARAWEB", colunasParaWeb};
constinit const Tabela mvIntegGeral{"MVINTEGGERAL", colunasMvIntegGeral, {}, indicesMvIntegGeral};
constinit const Tabela integMaquina{"INTEGMAQUINA",
                                    colunasIntegMaquina,
                                    {"PK_INTEGMAQUINA", "ORDEM, MAQUINA, MAQUINAECF"},
                                    indicesIntegMaquina};
constinit const Tabela igfMaquina{
    "IGFMAQUINA", colunasIgfMaquina, {"PK_IGFMAQUINA", "MAQUINA, MAQUINAECF"}, indicesIgfMaquina};
constinit const Tabela integReceb{
    "INTEGRECEB", colunasIntegReceb, {"PK_INTEGRECEB", "CODEMPRESA, ORDEM, MAQUINAECF"}};
constinit const Tabela integErro{
    "INTEGERRO", colunasIntegErro, {"PK_INTEGERRO", "CODEMPRESA, IDINTEGERRO, MAQUINAECF"}, indicesIntegErro};
constinit const Tabela mvIntegTransfEst{
    "MVINTEGTRANSFEST",
    colunasMvIntegTransfEst,
    {"PK_MVINTEGTRANSFEST",
     "DATATRANSFERENCIA, DOCUMENTO, EMPRESAORIGEM, EMPRESADESTINO, CODPROD, CODGRADE"}};
constinit const Tabela mvIntegTransf_Est{
    "MVINTEGTRANSF_EST",
    colunasMvIntegTransf_Est,
    {"PK_MVINTEGTRANSF_EST", "ID_TRANSF_ESTOQUE, CODEMPRESA_ORIGEM, CODEMPRESA_DESTINO"}};
constinit const Tabela precoOperadoraOffline{"PRECOOPERADORAOFFLINE",
                                             colunasPrecoOperadoraOffline,
                                             {"PK_PRECOOPERADORAOFFLINE",
                                              "REFERENCIA, CODTVENDA, NUMEROPARCELAS, "
                                              "INICIOVIGENCIA, TABELA, CODPROMO, CODSERV"}};
constinit const Tabela filaIntegOffline{
    "FILAINTEGOFFLINE", colunasFilaIntegOffline, {"PK_FILAINTEGOFFLINE", "ID"}, indicesFilaIntegOffline};
constinit const Tabela filaIntegOfflineCampos{"FILAINTEGOFFLINE_CAMPOS",
                                              colunasFilaIntegOfflineCampos,
                                              {"PK_FILAINTEGOFFLINE_CAMPOS", "ID"},
                                              indicesFilaIntegOfflineCampos};
constinit const Tabela registrosIntegrados{"REGISTROSINTEGRADOS",
                                           colunasRegistrosIntegrados,
                                           {"PK_REGISTROSINTEGRADOS", "ORDEM, MAQUINA, MAQUINAECF"}};
constinit const Tabela transfEstoque{"TRANSFESTOQUE", colunaDataSinc};
constinit const Tabela transf_Estoque{"TRANSF_ESTOQUE", colunaDataSinc};
constinit const Tabela pedidoC{"PEDIDOC", colunaDataSinc};
constinit const Tabela mvGeral{"MVGERAL", colunaIntegOffline};
} // namespace tabelas

} // namespace integracao
