/*
 * Expected user-facing texts for database errors, for tests that compare messages exactly. All but
 * one are string_view constants. MsgCampoInvalido is a function because it inserts a field name.
 * "\r" inside a text marks a line break as the user sees it. Each text is split over adjacent
 * literals that the compiler joins, so a split such as "a " "possível" must keep its spaces. Some
 * texts end with a space or have no final period, and these details are part of what the tests
 * compare.
 */
#pragma once

#include <string>
#include <string_view>

// The user's messages for database errors, written out as the user must read them.
namespace conexao::teste {

inline constexpr std::string_view MsgDuplicado = "O registro não pode ser gravado, os dados informados estão "
                                                 "duplicados.\rFavor acionar o suporte técnico.";

// Builds the text around the field name. For example, "PRECO" gives "...o campo 'PRECO' possui um
// valor inválido...", and the text ends with a space after "correto.".
inline std::string MsgCampoInvalido(std::string_view campo) {
    return "O registro não pode ser gravado, o campo '" + std::string(campo) +
           "' possui um valor inválido. Localize o campo e destaque um valor correto. ";
}

// It shares its first sentence with MsgServidorDesligado, so only a comparison of the whole text
// tells the two causes apart.
inline constexpr std::string_view MsgArquivoInacessivel =
    "O arquivo Banco de Dados está inacessível no momento.\rAcione o suporte para validar a causa e realizar "
    "a "
    "possível correção.";
inline constexpr std::string_view MsgServidorDesligado =
    "O arquivo Banco de Dados está inacessível no momento.\rCertifique-se de que o seu servidor esteja "
    "ligado, caso "
    "persista acione o suporte para validar a causa e realizar a correção";
inline constexpr std::string_view MsgEstruturaIncorreta =
    "O Banco de Dados está com a estrutura incorreta, não sendo possível gravar a informação. Acione o "
    "suporte para "
    "validar a causa e realizar a possível correção";
// A single line with no "\r", unlike most of the other messages.
inline constexpr std::string_view MsgCampoNaoExiste =
    "Campo não existe. Verificar integridade dos metadados no painel cliente.";
inline constexpr std::string_view MsgTamanhoExcedido =
    "A informação preenchida está ultrapassando o tamanho suportado pelo campo.\rFaça uma vistoria dos "
    "campos que "
    "está preenchendo e certifique-se de que a quantidade de caracteres informados em cada campo não está "
    "ultrapassando, como por exemplo um numero a mais ou um nome grande. Caso não identifique, acione o "
    "suporte "
    "para validar a causa e realizar a possível correção";
inline constexpr std::string_view MsgConflitoDeBloqueio =
    "Interrompa o processo que está executando, está sendo executada uma ação no mesmo registro e isto está "
    "causando impacto para gravar os dados. Certifique-se de que não há outro usuário realizando o mesmo "
    "processo "
    "antes de efetuar uma nova tentativa.";
inline constexpr std::string_view MsgErroDeConversao =
    "Possivelmente existe uma divergência na estrutura dos bancos de dados. No servidor da filial, acesse o "
    "Painel "
    "Cliente e clique no botão 'Verificar Integridade', provavelmente vai apresentar alguns dados e assim "
    "deverá "
    "acionar o suporte e passar essa informação.";
inline constexpr std::string_view MsgTempoEsgotado =
    "Durante a integração dos dados, foi excedido o tempo limite suportado para sincronizar a quantidade de "
    "registros definido no pacote.\rIsso pode ocorrer por uma possível instabilidade da sua conexão de "
    "internet em "
    "enviar o pacote de dados. Recomendamos inicialmente certificar se a internet está estável, caso sim, "
    "acione "
    "nossa equipe de suporte.";
// It starts with "Banco de Dados" in capitals, while MsgArquivoNaoAbre and MsgRedeInacessivel use
// "Banco de dados", and a space comes before the second "\r".
inline constexpr std::string_view MsgBancoIndisponivel =
    "Banco de Dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo "
    "reinicia-lo. "
    "Se está ocorrendo em todos os computadores da empresa, a orientação é reiniciar o servidor. \rFeito os "
    "procedimentos recomendados e a situação persiste, acione o suporte para validar a causa e realizar a "
    "possível "
    "correção.";
// A space comes before "\r", right after "inacessível.", and an exact comparison depends on it.
inline constexpr std::string_view MsgArquivoNaoAbre =
    "Banco de dados inacessível. \rA situação pode ocorrer por alguma mudança no endereço do seu banco de "
    "dados, "
    "sendo assim será necessário efetuar a correção. Acione o suporte para validar a causa e realizar a "
    "possível "
    "correção.";
// "e\\ou" puts a single backslash into the text between "e" and "ou".
inline constexpr std::string_view MsgRedeInacessivel =
    "Banco de dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo "
    "verificar a "
    "sua conexão e\\ou cabo de rede. Se está ocorrendo em todos os computadores da empresa, a orientação é "
    "verificar a conexão de rede interna da sua empresa, se necessário acione o técnico responsável pela sua "
    "Infra-estrutura.";

} // namespace conexao::teste
