/*
 * Both directions use base's decimal coding at eight characters; decoding also trims the padding
 * blanks.
 */
#include "login/SenhaUsuario.h"

#include "base/CriptografiaUtil.h"
#include "base/Texto.h"

namespace login {
namespace {

constexpr int TamanhoSenha = 8;

} // namespace

std::string codificaSenha(std::string_view senha) {
    return base::CodificaDecimal(senha, TamanhoSenha);
}

std::string decodificaSenha(std::string_view armazenada) {
    return base::apara(base::DecodificaDecimal(armazenada, TamanhoSenha));
}

} // namespace login
