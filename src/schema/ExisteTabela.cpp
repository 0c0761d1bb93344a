/*
 * Answers whether a table, or one field of it, exists by counting matching rows of
 * Rdb$Relation_Fields through a TQueryBdeDbExpress, with both names upper-cased before binding.
 */
#include "schema/ExisteTabela.h"

#include "db/TQueryBdeDbExpress.h"
#include "schema/TextoSql.h"

namespace schema {

// A table is found only through its field rows, so a table without any field counts as missing.
bool ExisteTabela(db::ObjetoConexao* conexao, const std::string& tabela) {
    db::TQueryBdeDbExpress query(conexao);
    query.setSql("Select Count(*) As Total              From Rdb$Relation_Fields              Where "
                 "Rdb$Relation_Name = :PTabela    ");
    query.ParamByName("PTabela") = maiusculas(tabela);
    query.Open();
    // Read before Close, while the result the field belongs to is still open.
    bool existe = query.FieldByName("Total").asInt() > 0;
    query.Close();
    return existe;
}

bool ExisteCampo(db::ObjetoConexao* conexao, const std::string& tabela, const std::string& campo) {
    db::TQueryBdeDbExpress query(conexao);
    query.setSql("Select Count(*) As Total              From Rdb$Relation_Fields              Where "
                 "Rdb$Relation_Name = :PTabela     And  Rdb$Field_Name    = :PCampo     ");
    query.ParamByName("PTabela") = maiusculas(tabela);
    query.ParamByName("PCampo") = maiusculas(campo);
    query.Open();
    bool existe = query.FieldByName("Total").asInt() > 0;
    query.Close();
    return existe;
}

} // namespace schema
