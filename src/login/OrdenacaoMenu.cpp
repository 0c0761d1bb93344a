/*
 * Records, sorts and restores the order of a menu's items, moving them only through
 * ItemMenu::moveFilho. registra stores each submenu's children by address. restaura later puts
 * back only those still present, and ordenaPorCaption sorts every submenu below the root. Both
 * rearrangements go through aplica, which turns a wanted order into a series of moves.
 */
#include "login/OrdenacaoMenu.h"

#include "base/Texto.h"

#include <algorithm>

namespace login {
namespace {

// Sort key: "&Arquivo" and "arquivo" both become "ARQUIVO".
std::string chave(const ItemMenu& item) {
    std::string caption = item.caption();
    std::erase(caption, '&');
    return base::maiusculas(caption);
}

// Moves the children into the given order (a permutation of the current one).
void aplica(ItemMenu& item, const std::vector<const ItemMenu*>& desejada) {
    // For each destination the wanted item is looked for from that place on and moved up, so
    // earlier places are already final; the work is quadratic in the number of children.
    for (std::size_t destino = 0; destino < desejada.size(); ++destino)
        for (std::size_t atual = destino; atual < item.quantidadeFilhos(); ++atual)
            if (&item.filho(atual) == desejada[destino]) {
                if (atual != destino)
                    item.moveFilho(atual, destino);
                break;
            }
}

void ordenaAbaixo(ItemMenu& submenu) {
    std::vector<const ItemMenu*> filhos;
    for (std::size_t i = 0; i < submenu.quantidadeFilhos(); ++i)
        filhos.push_back(&submenu.filho(i));
    // A stable sort keeps items with equal keys in their current relative order.
    std::ranges::stable_sort(filhos, {}, [](const ItemMenu* item) { return chave(*item); });
    aplica(submenu, filhos);
    for (std::size_t i = 0; i < submenu.quantidadeFilhos(); ++i)
        if (submenu.filho(i).quantidadeFilhos() > 0)
            ordenaAbaixo(submenu.filho(i));
}

} // namespace

void OrdenacaoMenu::registra(ItemMenu& raiz) {
    // Recording again replaces the previous record entirely.
    ordem_.clear();
    registraFilhos(raiz);
    registrado_ = true;
}

void OrdenacaoMenu::registraFilhos(ItemMenu& item) {
    // operator[] creates the entry, so a submenu whose children are all leaves still gets its
    // list.
    auto& filhos = ordem_[&item];
    for (std::size_t i = 0; i < item.quantidadeFilhos(); ++i) {
        filhos.push_back(&item.filho(i));
        if (item.filho(i).quantidadeFilhos() > 0)
            registraFilhos(item.filho(i));
    }
}

void OrdenacaoMenu::ordenaPorCaption(ItemMenu& raiz) {
    // The root's own children are not sorted; only their subtrees are.
    for (std::size_t i = 0; i < raiz.quantidadeFilhos(); ++i)
        if (raiz.filho(i).quantidadeFilhos() > 0)
            ordenaAbaixo(raiz.filho(i));
}

void OrdenacaoMenu::restaura(ItemMenu& raiz) const {
    restauraFilhos(raiz);
}

void OrdenacaoMenu::restauraFilhos(ItemMenu& item) const {
    const auto registro = ordem_.find(&item);
    if (registro != ordem_.end()) {
        std::vector<const ItemMenu*> atuais;
        for (std::size_t i = 0; i < item.quantidadeFilhos(); ++i)
            atuais.push_back(&item.filho(i));
        // The recorded items take the places recorded items hold now, in their recorded order;
        // newer ones stay where they are.
        std::vector<const ItemMenu*> registrados;
        // registrados keeps the recorded order but drops items no longer under this parent.
        for (const ItemMenu* registrado : registro->second)
            if (std::ranges::find(atuais, registrado) != atuais.end())
                registrados.push_back(registrado);
        std::vector<const ItemMenu*> desejada = atuais;
        auto proximo = registrados.begin();
        // Example: recorded [A,B,C], current [C,N,A] with N new. registrados is [A,C], so places 0
        // and 2 take A and C, which gives [A,N,C].
        for (const ItemMenu*& lugar : desejada)
            if (std::ranges::find(registrados, lugar) != registrados.end())
                lugar = *proximo++;
        aplica(item, desejada);
    }
    // Submenus are visited even when this one has no record.
    for (std::size_t i = 0; i < item.quantidadeFilhos(); ++i)
        if (item.filho(i).quantidadeFilhos() > 0)
            restauraFilhos(item.filho(i));
}

} // namespace login
