#pragma once

#include "analytics/DadosSessao.h"
#include "login/TSessao.h"

namespace login {

// What the usage reports take from the session: the logged-in branch's name and tax number, the
// workstation and the version. Nothing while no branch is logged in. The session must outlive
// the reports (the program's does).
analytics::FonteSessao fonteSessaoAnalytics(TSessao& sessao);

} // namespace login
