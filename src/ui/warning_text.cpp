/*
 * Raises a one-line message over the UI and takes it down again, reusing one object per
 * WarningTextType from a static table. ShowWarning clears the previous rise, fetches or builds the
 * instance, then sets its text, height and tween. The tween's end and the opening of a panel both
 * lead to StopTextMove, which hides the object and puts it back at its authored height.
 * IsWarningShowing and the panel subscription are single values shared by both kinds, not kept per
 * instance. A PanelManager must exist before a warning is shown.
 */
#include "ui/warning_text.h"

#include <array>

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(WarningText)

bool WarningText::IsWarningShowing = false;

namespace {
// IndexOf wraps by this count, so it has to grow with the enum: with 2, an enum value of 2 would
// wrap to 0 and share that kind's slot.
constexpr std::size_t KIND_COUNT = 2;

std::array<Ref<WarningText>, KIND_COUNT>& Instances() {
    static std::array<Ref<WarningText>, KIND_COUNT> instances;
    return instances;
}

// Tracked, so dropping it is safe even after the manager that raised it is gone.
EventSubscription& PanelShownSubscription() {
    static EventSubscription subscription;
    return subscription;
}

std::size_t IndexOf(WarningTextType type) {
    return static_cast<std::size_t>(type) % KIND_COUNT;
}
}  // namespace

std::string_view WarningText::MessageOf(WarningType warning) {
    switch (warning) {
        case WarningType::StorageFull:
            return "Capacity Full!";
        case WarningType::NotEnoughCoin:
            return "Not Enough Money";
        case WarningType::CapacityUpgraded:
            return "";
    }
    return "";
}

std::string_view WarningText::PathOf(tt::WarningTextType type) {
    return type == tt::WarningTextType::UpgradeWarningText ? "UI/UpgradeWarningText" : "UI/WarningText";
}

// Works on UTF-8 bytes, independent of the locale. ASCII a-z and the two-byte letters led by C3
// are raised, so C3 A9 (é) becomes C3 89 (É); other bytes pass through unchanged. The result is
// never longer than the input, so the one reserve is enough.
std::string WarningText::ToDisplayText(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
            continue;
        }
        if (c == 0xC3 && i + 1 < message.size()) {
            // Latin-1 small letters (U+00E0..U+00FE, not the division sign) have their capital 0x20 below.
            const auto next = static_cast<unsigned char>(message[i + 1]);
            out.push_back(static_cast<char>(c));
            out.push_back(
                static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next));
            ++i;
            continue;
        }
        // Other letters led by C4 fall through: the lead byte is copied below and its second byte
        // on the next pass.
        if (c == 0xC4 && i + 1 < message.size()) {
            const auto next = static_cast<unsigned char>(message[i + 1]);
            // Dotted capital I (U+0130) and dotless small i (U+0131) both show as a plain I.
            if (next == 0xB0 || next == 0xB1) {
                out.push_back('I');
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// The height is read here, before ShowWarning moves the object, because StopTextMove returns to it
// after each rise.
void WarningText::Awake() {
    defaultHeight = transform()->LocalPosition().y;
    label = GetComponentInChildren<Text>(true);
    backdrop = GetComponentInChildren<Image>(true);
}

WarningText* WarningText::Existing(tt::WarningTextType type) {
    return Instances()[IndexOf(type)].Get();
}

// The table is written only after each check has passed, so a failed build leaves the slot empty
// and the next call tries again. A new instance stays hidden until ShowWarning activates it.
WarningText* WarningText::Get(tt::WarningTextType type) {
    if (WarningText* w = Existing(type)) return w;
    const std::string_view path = PathOf(type);
    const Blueprint* blueprint = Resources::Load<Blueprint>(path);
    if (!blueprint) return nullptr;
    GameObject* go = Instantiate(*blueprint, PanelManager::Instance()->PanelCanvas());
    if (!go) return nullptr;
    auto* w = go->GetComponent<WarningText>();
    if (!w) {
        Log::Error("WarningText: {}: $: the root object has no WarningText", Resources::FileNameOf(path));
        Object::Destroy(go);
        return nullptr;
    }
    w->WarningTextType = type;
    go->SetActive(false);
    Instances()[IndexOf(type)] = w;
    return w;
}

void WarningText::ShowWarning(tt::WarningTextType type, WarningType warning, float startHeight, bool showBg,
                              float moveDistance, float moveUpDuration, float hideDelay) {
    ShowWarning(type, MessageOf(warning), startHeight, showBg, moveDistance, moveUpDuration, hideDelay);
}

void WarningText::ShowWarning(tt::WarningTextType type, std::string_view message, float startHeight,
                              bool showBg, float moveDistance, float moveUpDuration, float) {
    // Must come first: it kills a rise of this kind still under way, whose completion would
    // otherwise hide the new message early.
    StopTextMove(type);
    WarningText* w = Get(type);
    if (!w) return;
    PanelShownSubscription() = PanelManager::Instance()->OnPanelShowed.SubscribeTracked(
        nullptr, [](PopupType) { OnAnyPanelShowed(); });
    w->transform()->SetAsLastSibling();
    if (Image* bg = w->backdrop.Get()) bg->SetEnabled(showBg);
    if (Text* t = w->label.Get()) t->SetText(ToDisplayText(message));

    IsWarningShowing = true;
    Transform* tr = w->transform();
    // Only y is replaced, so the authored x and z survive. With startHeight 100 and moveDistance
    // 50 the text rises from 100 to 150.
    Vec3 p = tr->LocalPosition();
    p.y = startHeight;
    tr->SetLocalPosition(p);
    w->gameObject()->SetActive(true);
    // The callback captures the kind, not the instance, so StopTextMove looks the object up again
    // when the rise ends.
    w->shake =
        Tween::LocalMoveY(tr, startHeight + moveDistance, moveUpDuration).SetUpdate(true).OnComplete([type] {
            StopTextMove(type);
        });
}

void WarningText::SetBackgroundColor(tt::WarningTextType type, const Color& color) {
    if (WarningText* w = Get(type))
        if (Image* bg = w->backdrop.Get()) bg->SetColor(color);
}

void WarningText::StopTextMove(tt::WarningTextType type) {
    PanelShownSubscription().Drop();
    WarningText* w = Existing(type);
    if (!w) return;
    w->shake.Kill();
    Transform* tr = w->transform();
    Vec3 p = tr->LocalPosition();
    p.y = w->defaultHeight;
    tr->SetLocalPosition(p);
    w->gameObject()->SetActive(false);
    IsWarningShowing = false;
}

// The event does not say which kind is up, so both are stopped; a kind not built yet is skipped
// inside StopTextMove.
void WarningText::OnAnyPanelShowed() {
    StopTextMove(tt::WarningTextType::DefaultWarning);
    StopTextMove(tt::WarningTextType::UpgradeWarningText);
}

}  // namespace tt
