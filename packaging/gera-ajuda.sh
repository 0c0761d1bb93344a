#!/usr/bin/env bash
# Builds the man page or the bash completion of integweb from the program's own --help, so
# neither can drift from the commands it has.
# Usage: gera-ajuda.sh manual|completacao INTEGWEB SAIDA
set -euo pipefail

modo=$1 programa=$2 saida=$3

ajuda() { "$programa" "$@" --help; }

# The names under the "Comandos:" heading of a help text.
comandos() {
  awk '/^[^ ].*:$/ { secao = $0; next } /^$/ { secao = "" } secao == "Comandos:" && /^  [a-z]/ { print $1 }'
}

# Every option name of a help text (-h,--help gives both).
opcoes() {
  awk '/^  +-/ { n = split($1, nomes, ","); for (i = 1; i <= n; i++) if (nomes[i] ~ /^-/) print nomes[i] }'
}

# Every command path, root first: "", "capture", "capture add", ...
caminhos() {
  local caminho=$1 texto sub
  echo "$caminho"
  # shellcheck disable=SC2086
  texto=$(ajuda $caminho)
  for sub in $(comandos <<<"$texto"); do
    caminhos "${caminho:+$caminho }$sub"
  done
}

# roff: a backslash is "\e"; a line may not start with "." or "'".
roff() { sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"; }

manual() {
  local versao caminho
  versao=$("$programa" --version)
  cat <<ROFF
.TH INTEGWEB 1 "" "$versao" "Integração Web OffLine Servidor"
.SH NOME
integweb \- configuração da integração web offline do ERP, pela linha de comando
.SH SINOPSE
.B integweb
[\fIOPÇÕES\fR] \fICOMANDO\fR [\fIARGUMENTOS\fR]
.SH DESCRIÇÃO
O \fBintegweb\fR oferece, em comandos, o que o console \fBintegweb-console\fR faz: a estrutura da
integração no banco Firebird do ERP, as triggers de captura, as filiais e máquinas que recebem a
sincronização, a configuração, o email de comunicado de erro, os itens exportados e a exclusão dos
já entregues. As opções globais valem antes ou depois do comando.
.PP
O texto de cada comando abaixo é a sua própria ajuda (\fBintegweb\fR \fICOMANDO\fR \fB\-\-help\fR).
ROFF
  while IFS= read -r caminho; do
    if [ -z "$caminho" ]; then
      echo ".SH OPÇÕES E COMANDOS"
    else
      echo ".SS integweb $caminho"
    fi
    echo ".nf"
    # shellcheck disable=SC2086
    ajuda $caminho | roff
    echo ".fi"
  done < <(caminhos "")
  cat <<'ROFF'
.SH ARQUIVOS
Ao lado do executável (\fI/opt/integweb\fR quando instalado pelo pacote):
.TP
.I caminho.ini
local do banco de dados, usuário e senha codificados (legível só pelo dono)
.TP
.I aliases.ini
o alias "Quorvan" do login
.TP
.I suporte.ini
a conta de email do suporte
.TP
.I log/
os logs diários
.SH CÓDIGOS DE SAÍDA
.TP
.B 0
feito
.TP
.B 1
recusado ou com falha (um valor recusado, uma verificação que falhou, \fBstatus\fR com problemas,
\fBprobe\fR respondendo "não")
.TP
.B 2
uso incorreto, ou um erro que parou o comando
.TP
.B 3
\fBemail report\fR retido pelas 24 horas
.SH VEJA TAMBÉM
.BR integweb-console (1)
ROFF
}

completacao() {
  local caminho palavras
  cat <<'BASH'
# bash completion for integweb (generated from its --help)
declare -gA _integweb_palavras=(
BASH
  while IFS= read -r caminho; do
    # shellcheck disable=SC2086
    palavras=$(ajuda $caminho | { t=$(cat); comandos <<<"$t"; opcoes <<<"$t"; } | tr '\n' ' ')
    printf '  ["integweb%s"]="%s"\n' "${caminho:+ $caminho}" "${palavras% }"
  done < <(caminhos "")
  cat <<'BASH'
)

_integweb() {
  local atual=${COMP_WORDS[COMP_CWORD]} caminho=integweb palavra
  for palavra in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [ -n "${_integweb_palavras["$caminho $palavra"]+x}" ] && caminho+=" $palavra"
  done
  # Global options hold at every level.
  local opcoes=${_integweb_palavras["$caminho"]}
  [ "$caminho" != integweb ] && opcoes+=" $(tr ' ' '\n' <<<"${_integweb_palavras[integweb]}" | grep -- '^--' | grep -vx -- --help | tr '\n' ' ')"
  case "${COMP_WORDS[COMP_CWORD-1]}" in
    --ini | --password-file | --ini-out) return 0 ;; # file names, from -o default
  esac
  mapfile -t COMPREPLY < <(compgen -W "$opcoes" -- "$atual")
}
complete -o default -F _integweb integweb
BASH
}

case "$modo" in
  manual) manual >"$saida.tmp" ;;
  completacao) completacao >"$saida.tmp" ;;
  *) echo "uso: $0 manual|completacao INTEGWEB SAIDA" >&2; exit 2 ;;
esac
mv "$saida.tmp" "$saida"
