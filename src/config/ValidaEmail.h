#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace config {

// The address rule of the e-mail settings: a non-empty local part, "@", a domain part of at
// least five characters whose first "." has two more characters after it, and only letters,
// digits, "_", "-", "." and "+" on either side. The text is taken as typed: a blank fails.
bool ValidaEmail(std::string_view texto);

// The customer list cut as the settings tab cuts it: at every ";" and every blank or control
// character, blanks after a separator skipped, an item opening with a double quote running to
// its closing quote; ";;" gives an empty item between, a final ";" an empty last item. The
// text is trimmed first; an empty text gives no item.
std::vector<std::string> SeparaEmailsCliente(std::string_view texto);

// Only the digits of a text: what a numeric field keeps of what is typed or pasted.
std::string ApenasDigitos(std::string_view texto);

// Without the blanks and control characters at either end.
std::string Apara(std::string_view texto);

} // namespace config
