#pragma once

#include "app/Prompts.h"
#include "base/Datas.h"
#include "db/Connection.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace login {

// The cash launch period a login opens around the movement date, when the ERP's cash settings
// (PARACXA) ask for it. Handles its own errors (a warning) and never stops the login.
class PeriodoCaixa {
public:
    struct Dados {
        std::string filialLogin;
        base::Data dataMovimento;
        std::vector<std::string> filiaisAtivas; // codes, in code order
        bool tipoDoctosF = false;               // PARACAD has TipoDoctosF: every active branch too
    };

    // `compartilhada` is the business layer's connection, which writes the logged-in branch's
    // period outside the main connection's transaction.
    PeriodoCaixa(db::Connection& cnQuorvan, db::Connection& compartilhada, app::Prompts& prompts)
        : cnQuorvan_(cnQuorvan), compartilhada_(compartilhada), prompts_(prompts) {}

    void AtualizaPeriodoCaixa(const Dados& dados);

private:
    void gravaFilialLogada(const std::string& filial, int diasAnteriores, int diasPosteriores, bool existe);
    void gravaFilial(const std::string& filial, base::Data dataIni, base::Data dataFim);
    void avisaFalha(const std::exception& e);

    db::Connection& cnQuorvan_;
    db::Connection& compartilhada_;
    app::Prompts& prompts_;
};

} // namespace login
