#pragma once
// The one place where the report generators join the dispatch table: each generator of reports/
// and elda/ is registered under its name with a line that hands it the dispatch's values.
namespace tessra {

// Registers every generator built so far; a report whose generator is missing tells the user that
// it is not available in this version.
void BerichtsGeneratorenRegistrieren();

}  // namespace tessra
