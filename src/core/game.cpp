#include "core/game.h"

#include <QtGlobal>

#include <stdexcept>
#include <string>
#include <utility>

namespace mf {

int Instance::indexOf(std::string_view control) const {
    for (std::size_t i = 0; i < def->controls.size(); ++i)
        if (def->controls[i].name == control) return static_cast<int>(i);
    return -1;
}

namespace {
const ControlDef* buttonWith(const ScreenDef& screen, bool ControlDef::*flag) {
    for (const ControlDef& c : screen.controls)
        if (c.kind == ControlKind::Button && c.*flag) return &c;
    return nullptr;
}

// An event for a control the screen does not have. A player never sends one, since the
// view only builds controls from the tables; code that does has a misspelt name, which a
// debug build says here; a release build drops the event without a word.
void noSuchControl([[maybe_unused]] const Instance& inst, [[maybe_unused]] std::string_view control) {
#ifndef NDEBUG
    qWarning("matfeud: %s has no control \"%.*s\"; the event is dropped", std::string(inst.def->name).c_str(),
             static_cast<int>(control.size()), control.data());
#endif
}
}  // namespace

const ControlDef* defaultButton(const ScreenDef& screen) { return buttonWith(screen, &ControlDef::isDefault); }
const ControlDef* cancelButton(const ScreenDef& screen) { return buttonWith(screen, &ControlDef::isCancel); }

Game::Game(Platform& platform, Catalogue catalogue) : platform_(platform), catalogue_(catalogue) {
    for (const ScreenDef* s : catalogue) {
        if (index(s->id) >= byId_.size()) byId_.resize(index(s->id) + 1);
        byId_[index(s->id)] = s;
    }
}

void Game::start() {
    if (catalogue_.empty()) throw std::logic_error("a game with no screens");
    show(catalogue_.front()->id);
}

Instance& Game::touch(ScreenId id) {
    if (index(id) >= instances_.size()) instances_.resize(index(id) + 1);
    if (auto& existing = instances_[index(id)]) return *existing;
    const ScreenDef* def = index(id) < byId_.size() ? byId_[index(id)] : nullptr;
    if (!def) throw std::logic_error("screen not in the catalogue: " + std::to_string(index(id)));

    auto made = std::make_unique<Instance>();
    made->def = def;
    made->controls.reserve(def->controls.size());
    for (const ControlDef& c : def->controls) made->controls.push_back({qstr(c.text), c.visible, c.enabled});
    instances_[index(id)] = std::move(made);
    if (observer_) observer_->created(id);

    // Load runs before the touching operation goes on, possibly nested in another handler.
    for (const Binding& b : def->bindings)
        if (b.event == Event::Load) perform(b);

    Instance* after = instances_[index(id)].get();
    if (!after) throw std::logic_error("a Load handler unloaded its own screen");
    return *after;
}

void Game::show(ScreenId id) {
    Instance& inst = touch(id);
    inst.visible = true;
    if (inst.def->hub) underWay_ = true;
    if (observer_) observer_->visibilityChanged(id, true);  // also brings a shown screen to the front
}

void Game::hide(ScreenId id) {
    Instance& inst = touch(id);
    if (!inst.visible) return;
    inst.visible = false;
    if (observer_) observer_->visibilityChanged(id, false);
}

void Game::unload(ScreenId id) {
    if (!instance(id)) return;
    instances_[index(id)].reset();
    if (observer_) observer_->unloaded(id);
}

bool Game::isShown(ScreenId id) const {
    const Instance* inst = instance(id);
    return inst && inst->visible;
}

Game::Found Game::control(ScreenId id, std::string_view name, Property wanted) {
    Instance& inst = touch(id);
    const int i = inst.indexOf(name);
    const ControlKind kind = i < 0 ? ControlKind{} : inst.def->controls[static_cast<std::size_t>(i)].kind;
    const bool fits = wanted == Property::Any ||
                      (wanted == Property::Caption && (kind == ControlKind::Label || kind == ControlKind::Button)) ||
                      (wanted == Property::Text && kind == ControlKind::TextBox) ||
                      (wanted == Property::Enabled && kind == ControlKind::Timer);
    if (i < 0 || !fits) {
        constexpr const char* kWhat[] = {"control", "caption", "text box", "timer"};
        throw std::logic_error("no " + std::string(kWhat[static_cast<int>(wanted)]) + " " + std::string(name) + " on " +
                               std::string(inst.def->name));
    }
    return {inst.controls[static_cast<std::size_t>(i)], i};
}

void Game::changed(ScreenId id, int controlIndex) {
    if (observer_) observer_->controlChanged(id, controlIndex);
}

QString Game::caption(ScreenId id, std::string_view name) { return control(id, name, Property::Caption).state.text; }

void Game::setCaption(ScreenId id, std::string_view name, const QString& value) {
    const Found c = control(id, name, Property::Caption);
    c.state.text = value;
    changed(id, c.index);
}

QString Game::text(ScreenId id, std::string_view name) { return control(id, name, Property::Text).state.text; }

void Game::setText(ScreenId id, std::string_view name, const QString& value) {
    const Found c = control(id, name, Property::Text);
    c.state.text = oneLine(value);
    changed(id, c.index);
}

void Game::setVisible(ScreenId id, std::string_view name, bool visible) {
    const Found c = control(id, name, Property::Any);
    c.state.visible = visible;
    changed(id, c.index);
}

void Game::setEnabled(ScreenId id, std::string_view name, bool enabled) {
    const Found c = control(id, name, Property::Enabled);
    c.state.enabled = enabled;
    changed(id, c.index);
}

void Game::message(const QString& text) { platform_.message(text); }

void Game::end() {
    if (!ended_) {
        ended_ = true;
        platform_.end();
    }
    throw GameEnded{};
}

void Game::dispatch(ScreenId id, std::string_view name, Event event) {
    const Instance* inst = instance(id);
    if (ended_ || busy_ || !inst) return;
    // The player acts only on what is on display: a click, key or assistive action that
    // reaches a hidden screen, such as keys typed ahead into a window the game has just
    // hidden, does nothing. A timer runs whether its screen is shown or not.
    if (event != Event::Timer && !inst->visible) return;
    const Binding* bound = nullptr;
    for (const Binding& b : inst->def->bindings)
        if (b.event == event && b.control == name) bound = &b;
    if (!bound) {
        // An entry drawn like the others of its menu but with nothing behind it says so.
        const int i = inst->indexOf(name);
        if (i < 0) return noSuchControl(*inst, name);
        if (event == Event::Click && i >= 0 && inst->def->controls[static_cast<std::size_t>(i)].noAction)
            announce(id, inst->controls[static_cast<std::size_t>(i)].text + QStringLiteral(": not available"));
        return;
    }

    busy_ = true;
    try {
        perform(*bound);
    } catch (const GameEnded&) {
        // End stops the handler where it stands; nothing else runs.
    } catch (...) {
        busy_ = false;
        closeWaiting_.reset();
        throw;
    }
    busy_ = false;
    // A close box clicked while the handler ran, for instance under "Game Saved!", is
    // answered now that it is done, as if it had been clicked just after.
    if (const std::optional<ScreenId> waiting = std::exchange(closeWaiting_, std::nullopt)) quit(*waiting);
}

void Game::perform(const Binding& b) {
    if (b.action && !b.action(*this, b.number)) return;
    for (const Step& step : b.stepList()) {
        switch (step.kind) {
            case StepKind::Show: show(step.screen); break;
            case StepKind::Hide: hide(step.screen); break;
            case StepKind::Unload: unload(step.screen); break;
        }
    }
}

void Game::click(ScreenId id, std::string_view control) { dispatch(id, control, Event::Click); }

void Game::announce(ScreenId id, const QString& text) {
    if (observer_ && !text.isEmpty()) observer_->announced(id, text);
}

QString Game::spokenState(ScreenId id) {
    const Instance* inst = instance(id);
    return inst && inst->def->state ? inst->def->state(*this) : QString();
}

QString Game::spokenState(ScreenId id, std::string_view control) {
    const Instance* inst = instance(id);
    return inst && inst->def->controlState ? inst->def->controlState(*this, control) : QString();
}

void Game::tick(ScreenId id, std::string_view control) {
    const Instance* inst = instance(id);
    if (!inst) return;
    const int i = inst->indexOf(control);
    if (i < 0) return noSuchControl(*inst, control);
    if (!inst->controls[static_cast<std::size_t>(i)].enabled) return;
    dispatch(id, control, Event::Timer);
}

void Game::typed(ScreenId id, std::string_view name, const QString& value) {
    const Instance* inst = instance(id);
    if (ended_ || !inst) return;
    const int i = inst->indexOf(name);
    if (i < 0) return noSuchControl(*inst, name);
    if (inst->def->controls[static_cast<std::size_t>(i)].locked) return;
    // As for clicks, a hidden screen takes no input; its box is told to show again what
    // it holds, so that the refused text does not reappear with the screen.
    if (!inst->visible) return changed(id, i);
    setText(id, name, value);
}

bool Game::askToQuit() {
    // No handler runs while the player decides, and a second close is not asked again.
    struct Deciding {
        bool& busy;
        bool& asking;
        Deciding(bool& b, bool& a) : busy(b), asking(a) { busy = asking = true; }
        ~Deciding() { busy = asking = false; }
    } deciding{busy_, asking_};
    return platform_.question(QStringLiteral("Quit Matfeud? Anything not saved will be lost."), QStringLiteral("Quit"),
                              QStringLiteral("Cancel"));
}

void Game::closeByFrame(ScreenId id) {
    const Instance* inst = instance(id);
    if (ended_ || !inst || !inst->visible) return;
    // A dialog's frame is its way out without an answer: the same as its cancel button.
    if (inst->def->dialog) {
        if (const ControlDef* cancel = cancelButton(*inst->def)) click(id, cancel->name);
        return;
    }
    quit(id);
}

void Game::quit(ScreenId id) {
    const Instance* inst = instance(id);
    if (ended_ || !inst || !inst->visible) return;
    if (busy_) {
        // While the player is asked, a second close is not asked again; while a handler
        // runs, the close waits for it to finish.
        if (!asking_) closeWaiting_ = id;
        return;
    }
    if (underWay_ && !askToQuit()) return;
    try {
        end();
    } catch (const GameEnded&) {
    }
}

}  // namespace mf
