#pragma once

#include <string>

namespace app {

// What the login leaves for the rest of the program: the main window's status bar shows it,
// later windows and the session read it. The login fills it; nothing else writes it.
struct LoginValues {
    std::string EmpresaLogin; // company name, column Empresa of the first EMPRESA row
    std::string UsuarioLogin; // user name as accepted, trimmed
    std::string DataMovLogin; // movement date as confirmed, "dd/mm/yyyy"
    std::string FilialLogin;  // two-character branch code
};

LoginValues& loginValues();

// The program's code among the ERP's programs ("INT" for this console): the main window sets
// it at every activation; the login and the session pass it wherever a system code is asked.
std::string& sistemaPrograma();

} // namespace app
