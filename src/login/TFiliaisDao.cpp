/*
 * Reads branches from FILIAIS and completes each one with its city and state, looked up by the
 * row's CODCIDADE and ESTADO through the city and state DAOs on the same connection. lista and
 * busca both build branches through montaFilial, while buscaCnpj reads only the tax number column.
 */
#include "login/TFiliaisDao.h"

#include "login/TCidadesDao.h"
#include "login/TEstadosDao.h"

namespace login {

std::string TFiliaisDao::getSql() {
    return "SELECT * FROM FILIAIS ";
}

std::string TFiliaisDao::getSqlPorCodigo() {
    return "SELECT * FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA ";
}

std::optional<TColFiliais> TFiliaisDao::lista(const std::string& filtro, const std::string& ordem) {
    db::Query consulta(conexao_);
    consulta.addLine(getSql());
    if (!filtro.empty())
        consulta.addLine(" WHERE " + filtro);
    consulta.addLine(ordem.empty() ? std::string(" ORDER BY FILIAIS.CODEMPRESA ") : " ORDER BY " + ordem);
    consulta.open();
    if (consulta.eof())
        return std::nullopt;
    TColFiliais filiais;
    for (; !consulta.eof(); consulta.next())
        filiais.push_back(montaFilial(consulta));
    return filiais;
}

TFiliais TFiliaisDao::montaFilial(const db::Query& linha) {
    TFiliais filial = registroDaLinha<TFiliais>(linha);
    // Two further queries per branch: listing 10 branches runs 20 lookups on top of the list
    // query.
    filial.Cidade = TCidadesDao(conexao_).busca(linha.field("CODCIDADE").asString());
    filial.UF = TEstadosDao(conexao_).busca(linha.field("ESTADO").asString());
    return filial;
}

std::optional<TFiliais> TFiliaisDao::busca(const std::string& codigo) {
    return buscaRegistro<TFiliais>(conexao_, getSqlPorCodigo(), "CODEMPRESA", codigo,
                                   [this](const db::Query& linha) { return montaFilial(linha); });
}

std::string TFiliaisDao::buscaCnpj(const std::string& codigo) {
    db::Query consulta(conexao_);
    // Selects only CGC, so no full branch and no city or state lookup is built.
    consulta.setSql("SELECT FILIAIS.CGC                     FROM FILIAIS                           WHERE "
                    "FILIAIS.CODEMPRESA = :CODEMPRESA ");
    consulta.param("CODEMPRESA") = codigo;
    consulta.open();
    return consulta.eof() ? std::string() : consulta.field("CGC").asString();
}

} // namespace login
