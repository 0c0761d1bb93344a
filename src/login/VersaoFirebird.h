#pragma once

#include "app/Prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace login {

// What the Firebird checks at OK ask of the user: a box, and whether the program must end.
struct AvisoVersao {
    app::Icon icone;
    std::string texto;
    bool encerra;
    bool operator==(const AvisoVersao&) const = default;
};

// The checks of the server's engine version, the database's on-disk structure version and the
// local client's version, in order; the boxes to show until one ends the program (that one
// last). Empty when everything matches. Engines accepted: 2.1, 2.5 and 3.0.
std::vector<AvisoVersao> VerificaVersoesFirebird(std::string_view versaoServidor, std::string_view versaoOds,
                                                 std::string_view versaoLocal);

// The local Firebird installation's version: the client library's.
std::string VersaoFirebirdLocal();

} // namespace login
