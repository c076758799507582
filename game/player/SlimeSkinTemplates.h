#pragma once
// The skin parts the skin master rows name, made from shapes and colours: the body models
// (a blob of the body's proportions with its attach points and spring bones, some with
// ears), the faces (eyes and mouth; the shared smile and sad faces), the toppings and the
// colour materials. Registered by address at start-up.

#include "game/services/DrawOrder.h"

#include <string>
#include <vector>

namespace game {

class SlimeSkinTemplates {
public:
    // Registers every part whose address is not registered yet.
    static void EnsureRegistered();
    // The addresses registered here: object templates and colour materials.
    static std::vector<std::string> TemplateAddresses();
    static std::vector<std::string> MaterialAddresses();
    // The sorting orders that keep a face over its body and a topping over its face.
    static constexpr int kFaceSortingOrder = draw_order::kFace;
    static constexpr int kToppingSortingOrder = draw_order::kTopping;
};

} // namespace game
