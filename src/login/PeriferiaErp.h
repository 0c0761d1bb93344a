#pragma once

#include "db/Connection.h"
#include "login/ItemMenu.h"

#include <string>

namespace login {

// The ERP components a login calls that are not part of this console: the fiscal-alert check,
// the fiscal-document schema updater, the benefit-code notice page and the personal-menu
// component. The login decides when each is called and with what; what they do is the ERP's.
// This class is what the console runs with: each call only writes a DEBUG line to the log.
class PeriferiaErp {
public:
    virtual ~PeriferiaErp() = default;

    // After the session is filled, with the branch code (trimmed).
    virtual void VerificaAlertaFiscal(const std::string& codEmpresa);
    // After the database context, with the branch code: the electronic and consumer invoices'
    // schemas of the branch.
    virtual void AtualizaSchemasFiscais(const std::string& codEmpresa);
    // When the branch's state is one of UF_OBRIGA_CBENEF's: the notice page "CODIGOBENEFICIO",
    // unless the ERP's database log shows the user already acknowledged it.
    virtual void AvisoCodigoBeneficio(const std::string& estado);
    // Fills the personal menu item ("M&eu Menu", the menu bar's first) with the user's entries for
    // the system, read through the main connection.
    virtual void PreencheMeuMenu(db::Connection& conexao, const std::string& usuario, ItemMenu& menuPrincipal,
                                 const std::string& sistema);
};

// The console's periphery, for the life of the program.
PeriferiaErp& periferiaPadrao();

} // namespace login
