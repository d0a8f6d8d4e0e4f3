/*
 * Holds the texts and current index of combo and list boxes, and turns the user's picks and typing
 * into state changes followed by events. The program's setters store the new state and call
 * Melden, but run no OnClick or OnChange. The user's methods check Bedienbar inside Ereignis and
 * call those handlers once the new state is stored. ComboBox adds a text that is taken from the
 * index or looked up in the list, and ListBox adds a selection flag per item.
 */
#include "platform/Komponenten.h"

#include <algorithm>

#include "platform/KomponentenIntern.h"
#include "platform/Text1252.h"

namespace tessra::gui {

using namespace intern;

// ---------------------------------------------------------------- lists

namespace {
// The same order as SortierVor, with each item's key built once: a list of
// thousands of employees sorts without building keys per comparison.
void SortiertNachSchluessel(std::vector<std::string>& items) {
  // Each key travels with its item's old index, so the sort swaps small pairs and can still reach
  // the original text when two keys are equal.
  std::vector<std::pair<std::string, size_t>> schluessel;
  schluessel.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) schluessel.emplace_back(Sortierschluessel(items[i]), i);
  std::stable_sort(schluessel.begin(), schluessel.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return items[a.second] < items[b.second];
  });
  std::vector<std::string> sortiert;
  sortiert.reserve(items.size());
  // The texts may be moved out only now, because the comparison above reads them until the sort
  // ends.
  for (const auto& k : schluessel) sortiert.push_back(std::move(items[k.second]));
  items = std::move(sortiert);
}
}  // namespace

void ListenControl::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  if (sorted_) SortiertNachSchluessel(items_);
  // Old positions mean nothing in the new list. A fixed-list ComboBox finds its item again
  // afterwards in TextBehalten.
  itemIndex_ = -1;
  Melden(Aspekt::Inhalt);
}

int ListenControl::AddItem(const std::string& item) {
  int i = int(items_.size());
  // Needs items_ to be in SortierVor order already. A new item goes behind those that rank equal
  // to it.
  if (sorted_) i = int(std::upper_bound(items_.begin(), items_.end(), item, SortierVor) - items_.begin());
  items_.insert(items_.begin() + i, item);
  // Keeps the same item chosen: with index 2 and an insertion at 1, the choice moves to 3. An
  // index of -1 stays, as i is at least 0.
  if (itemIndex_ >= i) ++itemIndex_;
  Melden(Aspekt::Inhalt);
  return i;
}

void ListenControl::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  Melden(Aspekt::Inhalt);
}

int ListenControl::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return int(i);
  return -1;
}

void ListenControl::SetSorted(bool s) {
  sorted_ = s;
  if (s) Sortieren();
}

void ListenControl::Sortieren() {
  // The sort moves the texts, so the chosen one is remembered by value and looked up again; among
  // duplicates the first is found. The separate flag below tells a chosen empty text from no
  // choice.
  std::string gewaehlt = itemIndex_ >= 0 && itemIndex_ < Count() ? items_[itemIndex_] : std::string();
  bool hatte = itemIndex_ >= 0;
  std::stable_sort(items_.begin(), items_.end(), SortierVor);
  if (hatte) itemIndex_ = IndexOf(gewaehlt);
  Melden(Aspekt::Inhalt);
}

void ListenControl::SetItemIndex(int i) {
  if (i < -1 || i >= Count()) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  Melden(Aspekt::Auswahl);
}

ComboBox::ComboBox(Form& owner, Control* parent, std::string name)
    : ListenControl(owner, parent, std::move(name)) {
  SetColor(clWindow);
}

void ComboBox::SetStyle(ComboArt s) {
  style_ = s;
  if (s == ComboArt::DropDownList) {
    // A fixed-list box can show only a list item, so free text typed before is replaced by the
    // chosen item or emptied.
    text_ = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
    Melden(Aspekt::Text);
  }
  Melden(Aspekt::Stil);
}

void ComboBox::SetText(const std::string& t) {
  int i = IndexOf(t);
  // A text outside the fixed list leaves text and index as they were; an empty text passes and
  // means no choice.
  if (style_ == ComboArt::DropDownList && i < 0 && !t.empty()) return;
  text_ = t;
  itemIndex_ = t.empty() && style_ == ComboArt::DropDownList ? -1 : i;
  Melden(Aspekt::Text);
}

void ComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= Count()) i = -1;
  // No early return for an unchanged index: in a free-text box, -1 can stand beside typed text,
  // which this call then clears.
  itemIndex_ = i;
  text_ = i >= 0 ? items_[i] : std::string();
  Melden(Aspekt::Text);
}

// As the framework does: a free-text box keeps its text when its list is emptied or replaced,
// a fixed-list box keeps it only when the new list holds it.
void ComboBox::ClearItems() {
  ListenControl::ClearItems();
  TextBehalten();
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  ListenControl::SetItems(items);
  TextBehalten();
}

// Runs after the base method has changed the list and set the index to -1. A fixed-list box gets
// its index back from the text, wherever that item now stands; a free-text box keeps -1 even if
// the new list holds its text.
void ComboBox::TextBehalten() {
  if (style_ == ComboArt::DropDownList) {
    itemIndex_ = text_.empty() ? -1 : IndexOf(text_);
    if (itemIndex_ < 0) text_.clear();
  }
  Melden(Aspekt::Text);
}

void ComboBox::BenutzerWaehlt(int index) {
  Ereignis([&] {
    if (!Bedienbar() || index < 0 || index >= Count()) return;
    BenutzerFokus();
    if (!Focused()) return;
    SetItemIndex(index);
    if (OnClick) OnClick();
    if (OnSelect)
      OnSelect();
    else if (OnChange)
      OnChange();
  });
}

void ComboBox::BenutzerWaehlt(const std::string& item) {
  int i = IndexOf(item);
  // A logic_error is not turned into a message by Ereignis, so a wrong item name reaches the
  // caller.
  if (i < 0) throw std::logic_error("Eintrag fehlt in " + Name() + ": " + item);
  BenutzerWaehlt(i);
}

void ComboBox::BenutzerTippt(const std::string& zeichen) {
  Ereignis([&] {
    if (!Bedienbar() || style_ == ComboArt::DropDownList) return;
    BenutzerFokus();
    if (!Focused()) return;
    for (const std::string& z : Zeichen(zeichen)) {
      char32_t taste = Codepunkt(z);
      // The form sees the key before the box does. A handler that sets it to 0 drops it, and the
      // box's own handler is then skipped.
      if (Owner().KeyPreview() && Owner().OnKeyPress) Owner().OnKeyPress(taste);
      if (taste && OnKeyPress) OnKeyPress(taste);
      if (!taste || (taste < 32 && taste != 8)) continue;
      std::string neu = text_;
      if (taste == 8) {
        // Split into characters so that backspace removes a whole one, not just the last byte of
        // an umlaut.
        auto zs = Zeichen(neu);
        if (zs.empty()) continue;
        zs.pop_back();
        neu.clear();
        for (auto& s : zs) neu += s;
      } else {
        // Counts characters, not bytes, and limits typing only; backspace is handled above and
        // works at the limit.
        if (maxLength_ > 0 && int(Zeichenzahl(neu)) >= maxLength_) continue;
        neu += Utf8Zeichen(taste);
      }
      // The nested Ereignis runs directly within this one, so a runtime_error from OnChange also
      // ends the remaining characters.
      BenutzerSetztText(neu);
    }
  });
}

void ComboBox::BenutzerSetztText(const std::string& text) {
  Ereignis([&] {
    if (!Bedienbar() || text == text_) return;
    text_ = text;
    itemIndex_ = IndexOf(text);
    Melden(Aspekt::Text);
    if (OnChange) OnChange();
  });
}

ListBox::ListBox(Form& owner, Control* parent, std::string name) : ListenControl(owner, parent, std::move(name)) {
  SetColor(clWindow);
}

void ListBox::SetMultiSelect(bool m) { multiSelect_ = m; Melden(Aspekt::Stil); }

bool ListBox::Selected(int i) const {
  if (!multiSelect_) return i >= 0 && i == itemIndex_;
  // The flags can be fewer than the items after AddItem; an item beyond their end counts as not
  // selected.
  return i >= 0 && i < int(selected_.size()) && selected_[i];
}

void ListBox::SetSelected(int i, bool s) {
  if (i < 0 || i >= Count()) return;
  if (!multiSelect_) {
    if (s) SetItemIndex(i);
    else if (i == itemIndex_) SetItemIndex(-1);
    return;
  }
  selected_.resize(items_.size());
  selected_[i] = s;
  Melden(Aspekt::Auswahl);
}

void ListBox::SetTopIndex(int t) { topIndex_ = std::max(0, t); Melden(Aspekt::Auswahl); }

void ListBox::SetItemIndex(int i) {
  // Done before the base call, which returns early on an unchanged index: choosing the current
  // item again still clears the other flags of a multiple selection.
  selected_.assign(items_.size(), false);
  if (i >= 0 && i < Count()) selected_[i] = true;
  ListenControl::SetItemIndex(i);
}

void ListBox::BenutzerWaehlt(int index) {
  Ereignis([&] {
    if (!Bedienbar() || index < 0 || index >= Count()) return;
    BenutzerFokus();
    if (!Focused()) return;
    SetItemIndex(index);
    if (OnClick) OnClick();
  });
}

void ListBox::BenutzerDoppelklick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    if (OnDblClick) OnDblClick();
  });
}

}  // namespace tessra::gui
