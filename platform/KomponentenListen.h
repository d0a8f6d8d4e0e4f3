#pragma once
// Lists: combo boxes and list boxes with their shared list of texts.
// Windows include platform/Komponenten.h, which brings every part.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KomponentenBasis.h"

namespace tessra::gui {

// List of texts shared by combo and list boxes.
class ListenControl : public Control {
 public:
  using Control::Control;
  bool NimmtFokus() const override { return true; }
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return int(items_.size()); }
  virtual void SetItems(const std::vector<std::string>& items);
  int AddItem(const std::string& item);  // index where it went (sorted lists sort it in)
  virtual void ClearItems();
  int IndexOf(std::string_view text) const;  // exact match, -1 when absent
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s);
  int ItemIndex() const { return itemIndex_; }
  virtual void SetItemIndex(int i);  // no event

 protected:
  void Sortieren();
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  bool sorted_ = false;
};

class ComboBox : public ListenControl {
 public:
  ComboBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ComboBox"; }
  ComboArt Style() const { return style_; }
  void SetStyle(ComboArt s);
  const std::string& Text() const { return text_; }
  // No event. A fixed-list box takes only a text of its list (else the text stays).
  void SetText(const std::string& t);
  void SetItemIndex(int i) override;  // no event; Text follows
  void ClearItems() override;  // the text stays (a fixed-list box: only when still in the list)
  void SetItems(const std::vector<std::string>& items) override;
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n) { dropDownCount_ = n; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int m) { maxLength_ = m; }

  std::function<void()> OnChange, OnSelect;

  // The user picks an item: OnClick, then OnSelect (or OnChange when there is no OnSelect).
  void BenutzerWaehlt(int index);
  void BenutzerWaehlt(const std::string& item);  // by text; throws when absent
  // The user types into the free-text box (takes the focus first): OnChange.
  void BenutzerTippt(const std::string& zeichen);
  void BenutzerSetztText(const std::string& text);

 private:
  void TextBehalten();
  ComboArt style_ = ComboArt::DropDown;
  std::string text_;
  int dropDownCount_ = 8, maxLength_ = 0;
};

class ListBox : public ListenControl {
 public:
  ListBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ListBox"; }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool m);
  bool Selected(int i) const;
  void SetSelected(int i, bool s);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int t);
  void SetItemIndex(int i) override;

  // The user clicks an item: selection, then OnClick.
  void BenutzerWaehlt(int index);
  void BenutzerDoppelklick() override;

 private:
  bool multiSelect_ = false;
  std::vector<bool> selected_;
  int topIndex_ = 0;
};

}  // namespace tessra::gui
