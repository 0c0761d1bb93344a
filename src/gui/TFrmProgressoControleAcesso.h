#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace gui {

// The progress window of long database work ("Quorvan LoginServer"): a borderless box with a
// bold message and a gauge along its bottom edge.
class TFrmProgressoControleAcesso : public QWidget {
public:
    static constexpr int Largura = 327;
    static constexpr int Altura = 176;

    explicit TFrmProgressoControleAcesso(int maximo, QWidget* parent = nullptr);

    QLabel* LbMensagem;
    QProgressBar* Progresso;

    // One step more (never beyond the maximum), painted at once.
    void avanca();
};

// Drives the window the way the upgrade reports its steps: a maximum above 0 opens a new window
// with that maximum at 0; every call then adds one; `fechar` closes it.
class AvancaProgresso {
public:
    explicit AvancaProgresso(QWidget* dono) : dono_(dono) {}
    ~AvancaProgresso();
    void operator()(int maximo, bool fechar);
    TFrmProgressoControleAcesso* janela() const { return janela_; }

private:
    QWidget* dono_;
    TFrmProgressoControleAcesso* janela_ = nullptr;
};

} // namespace gui
