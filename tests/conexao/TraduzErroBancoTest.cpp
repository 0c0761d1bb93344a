#include "conexao/TraduzErroBanco.h"

#include "MensagensErroBanco.h"

#include <gtest/gtest.h>

namespace conexao::teste {
namespace {

struct Caso {
    std::string texto;
    std::string esperado;
};

// Texts the server does not readily produce here (Firebird 2.x wording, network and engine
// failures), and the rules around the markers: order, letter case, the column name cut.
const Caso Casos[] = {
    {"violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"", std::string(MsgDuplicado)},
    // The first marker found in the list decides, not the first one in the text.
    {"Table unknown\nviolation of primary or unique key constraint", std::string(MsgDuplicado)},
    {"Column unknown\nTable unknown", std::string(MsgEstruturaIncorreta)},

    // Firebird 2.x names the column bare; the name runs from the 29th character to the comma.
    {"validation error for column NOME, value \"*** null ***\"", MsgCampoInvalido("NOME")},
    {"validation error for column \"P\".\"NOME\", value \"*** Null ***\"",
     MsgCampoInvalido("\"P\".\"NOME\"")},
    {"VALIDATION ERROR FOR COLUMN AÇÃO, value \"*** NULL ***\"", MsgCampoInvalido("AÇÃO")},
    // Characters, not bytes: 28 accented letters (56 bytes) come before the name.
    {"ÁÉÍÓÚáéíóúÂÊÎÔÛâêîôûÃÕãõÇçÀàNOME, validation error for column *** null ***", MsgCampoInvalido("NOME")},
    {"validation error for column NOME value *** null ***", MsgCampoInvalido("")},
    {"x, validation error for column NOME value *** null ***", MsgCampoInvalido("")},
    // Without the NULL, the validation error goes on down the list.
    {"validation error for column NOME, value \"ABC\"\nlock conflict on no wait transaction",
     std::string(MsgConflitoDeBloqueio)},
    {"validation error for column NOME, value \"ABC\"", "validation error for column NOME, value \"ABC\""},
    {"value \"*** null ***\"", "value \"*** null ***\""},

    {"internal gds software consistency check (wrong record length (183))",
     std::string(MsgArquivoInacessivel)},
    {"database file appears corrupt ()\nwrong page type", std::string(MsgArquivoInacessivel)},
    {"I/O error for file \"C:\\DADOS\\ERP.FDB\"\nError while trying to open file",
     std::string(MsgServidorDesligado)},
    {"Dynamic SQL Error\nSQL error code = -204\nTable unknown\nXYZ", std::string(MsgEstruturaIncorreta)},
    {"Column unknown\nXYZ", std::string(MsgCampoNaoExiste)},
    {"violation of FOREIGN KEY constraint \"FK_X\" on table \"X\"", std::string(MsgEstruturaIncorreta)},
    {"arithmetic exception, numeric overflow, or string truncation\nstring right truncation",
     std::string(MsgTamanhoExcedido)},
    {"lock conflict on no wait transaction\ndeadlock", std::string(MsgConflitoDeBloqueio)},
    {"conversion error from string \"abc\"", std::string(MsgErroDeConversao)},
    {"Socket Error # 10060\nThe operation timed out.", std::string(MsgTempoEsgotado)},
    {"unavailable database", std::string(MsgBancoIndisponivel)},
    {"I/O error during \"open\" operation for file \"/x.fdb\"\nError while trying to open file",
     std::string(MsgArquivoNaoAbre)},
    {"Unable to complete network request to host \"srv\".\nFailed to establish a connection.",
     std::string(MsgRedeInacessivel)},

    {"file /x.fdb is not a valid database", "file /x.fdb is not a valid database"},
    {"", ""},
};

TEST(TraduzErroBanco, MensagemDoPrimeiroMarcadorDaLista) {
    for (const auto& caso : Casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(TraduzErroBanco(caso.texto), caso.esperado);
    }
}

} // namespace
} // namespace conexao::teste
