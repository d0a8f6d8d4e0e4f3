/*
 * Fills two global dialog hooks while an object lives and keeps statements and questions in
 * separate lists. Answers are queued before the code under test runs.
 */
#pragma once
// Records the messages shown and answers the questions from a script.
#include <deque>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

namespace tessra {
extern std::function<void(const std::string&)> gHinweis;
extern std::function<bool(const std::string&)> gFrage;
}

namespace tessra::test {
struct Meldungen {
  std::vector<std::string> gezeigt;
  std::vector<std::string> gefragt;
  std::deque<bool> antworten;
  Meldungen() {
    gHinweis = [this](const std::string& t) { gezeigt.push_back(t); };
    gFrage = [this](const std::string& t) {
      gefragt.push_back(t);
      // The question is already recorded when this throws, so the code under test stops there
      // instead of going on with an invented answer.
      if (antworten.empty()) throw std::runtime_error("unerwartete Frage: " + t);
      bool a = antworten.front();
      antworten.pop_front();
      return a;
    };
  }
  ~Meldungen() {
    gHinweis = nullptr;
    gFrage = nullptr;
  }
};
}  // namespace tessra::test
