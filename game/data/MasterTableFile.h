#pragma once
// The data asset of one master table, as stored under assets/master/:
//   {"Table":"WorldMaster","Rows":[{"ID":1,...},...]}
// The tag names the table the file holds and its rows are read as that table's rows, so a
// file of another table loads as that other table (the master manager then leaves the
// property it expected unset). Every row must hold every member of its layout and no
// other. The same text is valid input for a table's ImportJson, which ignores the tag.

#include "engine/serial/Json.h"
#include "game/data/MasterTable.h"

#include <memory>
#include <string>

namespace game {

class MasterTableFile {
public:
    // The table built from the file; null only before reading.
    const std::shared_ptr<const MasterTableBase>& Table() const { return _table; }

    template <class V> void VisitFields(V& v) {
        v.Field("Table", _tableName);
        v.Field("Rows", _rows);
    }
    // Builds the table named by the tag. An unknown tag, or a row that does not fit the
    // table's row layout (a member of the wrong type, missing from the row or not in the
    // layout), throws engine::SerializationError naming the table, row and member (the load
    // fails).
    void AfterDeserialize();

private:
    std::string _tableName;
    engine::Json _rows;
    std::shared_ptr<const MasterTableBase> _table;
};

} // namespace game
