/*
 * Puts lambdas into three global dialog hooks while an object lives and empties the hooks again
 * when it goes. A test fills the two answer queues first; the code under test then takes one
 * answer from the front per question. A question without an answer fails the test, and so do
 * answers left over at the end.
 */
#pragma once
// Scripted answers for the message, yes/no and input boxes; records every text.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessra {
extern std::function<void(const std::string&)> gHinweis;
extern std::function<bool(const std::string&)> gFrage;
namespace detail {
extern std::function<std::string(const std::string&, const std::string&, const std::string&)> eingabe;
}
}  // namespace tessra

namespace tessra::test {

class Dialogskript {
 public:
  Dialogskript() {
    // The lambdas hold this, so the object must stay in place as long as a hook may be called.
    gHinweis = [this](const std::string& t) { texte.push_back(t); };
    gFrage = [this](const std::string& t) {
      texte.push_back(t);
      if (ja_nein.empty()) {
        // ADD_FAILURE does not stop the test, so the caller still needs an answer: it gets no.
        ADD_FAILURE() << "unerwartete Frage: " << t;
        return false;
      }
      bool a = ja_nein.front();
      ja_nein.pop_front();
      return a;
    };
    detail::eingabe = [this](const std::string& titel, const std::string& prompt, const std::string& vorgabe) {
      texte.push_back(titel + "|" + prompt + "|" + vorgabe);
      if (eingaben.empty()) {
        ADD_FAILURE() << "unerwartete Eingabe: " << prompt;
        return vorgabe;
      }
      auto a = eingaben.front();
      eingaben.pop_front();
      return a.value_or(vorgabe);  // nullopt: Abbrechen
    };
  }
  ~Dialogskript() {
    gHinweis = nullptr;
    gFrage = nullptr;
    detail::eingabe = nullptr;
    EXPECT_TRUE(ja_nein.empty() && eingaben.empty()) << "nicht alle Antworten verbraucht";
  }
  std::vector<std::string> texte;
  std::deque<bool> ja_nein;
  std::deque<std::optional<std::string>> eingaben;
};

}  // namespace tessra::test
