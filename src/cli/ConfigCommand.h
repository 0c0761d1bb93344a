#pragma once

#include "conexao/ParametrosConexao.h"
#include "db/Connection.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace cli {

// The settings "integweb config set" changes; what is not given stays as loaded.
struct ConfigSetOptions {
    std::optional<std::string> itens, fila, emailCliente, remetente, smtp, porta, usuario, senha,
        emailSuporte, logCompleto;
    std::optional<bool> ssl, suporte, todasFiliais;
};

// "integweb config show": opens the configuration as the window does (the opening upgrade
// included) and prints every setting, the areas with their marks and the tables with capture.
// The password is shown only as set or not set. Like every command here, it closes as the window
// does (finishing a DATASINC fill left due) and exits 1 when that fails. `origem` is the run's
// caminho.ini, where the log keys (and the e-mail's CA file and own connection) are.
int runConfigShow(db::Connection& connection, std::ostream& out, std::ostream& err,
                  const conexao::OrigemCaminhoIni& origem = {});

// "integweb config set": checks every option against what its field holds (digits and range,
// the column's width, Windows-1252 text, S or N) before anything is opened or written; then
// opens as the window does, applies the options and runs OK with the selection unchanged (which
// also empties INTEGERRO). A refused value or a failing check prints why and saves nothing; the
// log keys are written into caminho.ini only after the database took the rest. Exit 0 when
// saved, 1 otherwise.
int runConfigSet(db::Connection& connection, const ConfigSetOptions& options, std::ostream& out,
                 std::ostream& err, const conexao::OrigemCaminhoIni& origem = {});

// --log-completo's values: S or N in either case; nothing for anything else.
std::optional<bool> logCompleto(std::string_view valor);

// "integweb email test": the settings tab's test on the stored settings. Exit 0 on success.
int runEmailTest(db::Connection& connection, std::ostream& out, std::ostream& err,
                 const conexao::OrigemCaminhoIni& origem = {});

// "integweb email report TEXTO": the error report as the server processes send it. Exit 0
// when sent (or nobody to send to), 3 when the 24-hour rule held it back, 1 on errors.
int runEmailReport(db::Connection& connection, const std::string& texto, std::ostream& out, std::ostream& err,
                   const conexao::OrigemCaminhoIni& origem = {});

} // namespace cli
