// The arcade corner's tuning records, registered so the content checker reads
// each with its record type. The readers' character data must also make a
// reader: a read time above 0 (0 would play a ticket every tick) and a price
// of 0 or more (a negative one would take money out of the pile).
#include <cmath>
#include <string>

#include "ai/reading_table_data.h"
#include "characters/character_data.h"
#include "engine/json_reader.h"
#include "engine/resources.h"
#include "interactables/interaction_data.h"

namespace tt {

namespace {
bool CheckReaderData(std::string_view path, std::string& error) {
    if (!Resources::CheckAsset<CharacterData>(path, error)) return false;
    Json doc;
    JsonParseError parseError;
    if (!Resources::ReadJsonFile(path, doc, parseError)) return error = parseError.WithPath(), false;
    CharacterData data;
    JsonReader reader(doc);
    if (!reader.Read(data)) return error = reader.Summary(), false;
    if (!(std::isfinite(data.BookReadTime) && data.BookReadTime > 0.0f))
        return error = "$.BookReadTime: a reader needs a read time above 0 (is " +
                       std::to_string(data.BookReadTime) + ")",
               false;
    if (data.CashPerBook < 0)
        return error = "$.CashPerBook: must be 0 or more (is " + std::to_string(data.CashPerBook) + ")",
               false;
    return true;
}
[[maybe_unused]] const bool readerDataRegistered =
    Resources::RegisterAsset("Characters/ArcadeReaderData", &CheckReaderData);
}  // namespace

TT_REGISTER_ASSET(CharacterData, "Characters/InternData");
TT_REGISTER_ASSET(ReadingTableData, "Interactions/ArcadeMachine");
TT_REGISTER_ASSET(InteractionData, "Interactions/ArcadeTickets");
TT_REGISTER_ASSET(InteractionData, "Interactions/ArcadeCash");

}  // namespace tt
