/*
 * Reads one PARADIV row into a TParaDiv by its ID_DESCRICAO, and writes rows back whole with
 * Firebird's UPDATE OR INSERT, matched on that key. gravaInteiro builds a record holding only the
 * key, the type and the integer, and hands it to grava.
 */
#include "login/TParaDivDao.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "login/Erro.h"

namespace login {

TParaDiv TParaDivDao::busca(std::string_view idDescricao) {
    db::Query consulta(conexao_);
    consulta.setSql("SELECT * FROM PARADIV WHERE ID_DESCRICAO = :PIdDescricao");
    consulta.param("PIdDescricao") = std::string(idDescricao);
    consulta.open();
    TParaDiv registro;
    // The key is set before the eof check, so an absent row still comes back carrying the key that
    // was asked for.
    registro.IdDescricao = idDescricao;
    if (consulta.eof())
        return registro;
    registro.Tipo = consulta.field("TIPO").asString();
    registro.CampoString = consulta.field("CAMPOSTRING").asString();
    registro.CampoChar = consulta.field("CAMPOCHAR").asString();
    // Taken as the raw value rather than converted, so a NULL date stays NULL.
    registro.CampoDate = consulta.field("CAMPODATE").value;
    registro.CampoInteger = consulta.field("CAMPOINTEGER").asInt();
    registro.CampoFloat = consulta.field("CAMPOFLOAT").asDouble();
    registro.CampoBlob = consulta.field("CAMPOBLOB").asString();
    return registro;
}

void TParaDivDao::grava(const TParaDiv& registro) {
    base::comContexto<Erro>(
        "Ocorreu um erro ao tentar inserir ou atualizar os dados da TParaDivDao.\rMotivo: ", [&] {
            db::Query grava(conexao_);
            grava.setSql(
                "UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING, CAMPOCHAR, CAMPODATE, "
                "CAMPOINTEGER, CAMPOFLOAT, CAMPOBLOB) VALUES (:ID_DESCRICAO, :TIPO, :CAMPOSTRING, "
                ":CAMPOCHAR, :CAMPODATE, :CAMPOINTEGER, :CAMPOFLOAT, :CAMPOBLOB) MATCHING (ID_DESCRICAO)");
            // ID_DESCRICAO is the MATCHING key: an existing row with that key is updated, and
            // otherwise a new row is inserted.
            grava.param("ID_DESCRICAO") = registro.IdDescricao;
            grava.param("TIPO") = registro.Tipo;
            grava.param("CAMPOSTRING") = registro.CampoString;
            grava.param("CAMPOCHAR") = registro.CampoChar;
            grava.param("CAMPODATE") = registro.CampoDate;
            grava.param("CAMPOINTEGER") = static_cast<long long>(registro.CampoInteger);
            grava.param("CAMPOFLOAT") = registro.CampoFloat;
            grava.param("CAMPOBLOB") = registro.CampoBlob;
            grava.execute();
        });
}

void TParaDivDao::gravaInteiro(std::string_view idDescricao, std::int64_t valor) {
    // Because grava writes every column, saving an integer this way clears any string, char, date,
    // float or blob value the row held before.
    TParaDiv registro;
    registro.IdDescricao = idDescricao;
    registro.Tipo = "I";
    registro.CampoInteger = valor;
    grava(registro);
}

} // namespace login
