/*
 * Validates one end of a date period: both texts are completed, the checked field must hold a
 * date, and the end may not come before the start. Messages are built from the captions, with
 * frase capitalising the first word. A small Verificacao object carries the focus flag and the
 * prompts, so every refusal warns, optionally empties and focuses in the same way.
 */
#include "exportlog/ValidaPeriodo.h"

#include "app/CompletaData.h"
#include "base/Texto.h"

#include <cctype>

namespace exportlog {
namespace {

// "Data Inicial" -> "Data inicial": the caption as the start of a sentence.
std::string frase(std::string_view legenda) {
    std::string out = base::minusculas(legenda);
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Bundles what every refusal needs, so each failing path returns false in a single call.
class Verificacao {
public:
    Verificacao(bool foco, app::Prompts& prompts) : foco_(foco), prompts_(prompts) {}

    bool recusa(CampoData& campo, const std::string& mensagem, bool esvazia) const {
        prompts_.message(app::Icon::Warning, app::TituloAlerta, mensagem);
        if (esvazia)
            campo.esvazia();
        if (foco_)
            campo.daFoco();
        return false;
    }

    // The field that failed to convert: empty or wrong.
    bool recusaTexto(CampoData& campo, std::string_view legenda) const {
        if (campo.vazio())
            return recusa(campo, frase(legenda) + " não pode ficar em branco.", false);
        return recusa(campo, frase(legenda) + " inválida.", true);
    }

private:
    bool foco_;
    app::Prompts& prompts_;
};

} // namespace

bool ValidaPeriodo(CampoData& dataIni, CampoData& dataFim, std::string_view legendaIni, bool foco,
                   QualData qual, std::string_view legendaFim, base::Data hoje, app::Prompts& prompts) {
    if (!dataIni.habilitado || !dataFim.habilitado)
        return true;
    dataIni.texto = app::CompletaData(dataIni.texto, hoje, prompts);
    dataFim.texto = app::CompletaData(dataFim.texto, hoje, prompts);
    const Verificacao verificacao(foco, prompts);

    const auto inicio = base::converteData(dataIni.texto);
    // When the start does not convert, only a check of the start refuses; a check of the end
    // returns true and leaves the start's fault to its own check.
    if (!inicio)
        return qual == QualData::Ini ? verificacao.recusaTexto(dataIni, legendaIni) : true;
    const auto fim = base::converteData(dataFim.texto);
    if (!fim)
        return qual == QualData::Fim ? verificacao.recusaTexto(dataFim, legendaFim) : true;

    // Equal dates pass, so a period whose start and end are the same day is accepted.
    if (*fim >= *inicio)
        return true;
    // The field refused is the one being checked, so the same reversed period reads "maior que"
    // from the start and "menor que" from the end.
    if (qual == QualData::Ini)
        return verificacao.recusa(
            dataIni, frase(legendaIni) + " não pode ser maior que " + base::minusculas(legendaFim) + ".",
            true);
    return verificacao.recusa(
        dataFim, frase(legendaFim) + " não pode ser menor que " + base::minusculas(legendaIni) + ".", true);
}

} // namespace exportlog
