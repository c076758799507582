#pragma once
// The template every master table is built from: an ordered list of rows, each with an
// integer ID, looked up by position or by ID. Rows come with the table's data asset (or
// ImportJson) and are shared, read-only objects; the index by ID is built on the first
// lookup by ID, and among rows that share an ID the first one wins.

#include "engine/serial/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// What every table has in common, so that a loaded asset can be told apart by its table.
class MasterTableBase {
public:
    MasterTableBase() = default;
    MasterTableBase(const MasterTableBase&) = default;
    MasterTableBase& operator=(const MasterTableBase&) = default;
    virtual ~MasterTableBase();

    // The table's class name ("WorldMaster"), also the tag its asset file carries.
    virtual std::string TableName() const = 0;
    virtual int32_t Count() const = 0;

protected:
    void LogMissingPosition(int32_t index) const;
    void LogMissingId(int32_t id) const;
};

// Self is the table class (CRTP), RowT its row record with a field list whose first field
// is "ID".
template <class Self, class RowT> class MasterTable : public MasterTableBase {
public:
    using Row = RowT;

    // The shape of a table's JSON text: {"Rows":[...]}.
    struct Wrapper {
        std::vector<Row> Rows;
        template <class V> void VisitFields(V& v) { v.Field("Rows", Rows); }
    };

    MasterTable() = default;
    explicit MasterTable(std::vector<Row> rows) : _rows(std::move(rows)) {}
    // A copy shares nothing with its source, and is not indexed.
    MasterTable(const MasterTable& other) : MasterTableBase(other), _rows(other._rows) {}
    MasterTable& operator=(const MasterTable& other) {
        if (this != &other) {
            _rows = other._rows;
            _idRows.reset();
        }
        return *this;
    }

    std::string TableName() const override { return Self::Name(); }
    int32_t Count() const override { return static_cast<int32_t>(_rows.size()); }
    // The rows in authoring order; the position in this list is the row's index.
    const std::vector<Row>& Rows() const { return _rows; }

    // The row at index; null, with an error naming the index, when out of range.
    const Row* GetRow(int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _rows.size()) {
            LogMissingPosition(index);
            return nullptr;
        }
        return &_rows[static_cast<std::size_t>(index)];
    }

    // The first row whose ID is id; null when there is none (with an error naming id when
    // logError is true).
    const Row* GetRowById(int32_t id, bool logError) const {
        if (!_idRows) BuildIndex();
        if (auto it = _idRows->find(id); it != _idRows->end()) return &_rows[it->second];
        if (logError) LogMissingId(id);
        return nullptr;
    }

    // Replaces the rows with those of a {"Rows":[...]} text and drops the index. A text
    // that does not parse throws engine::SerializationError and changes nothing. Unlike the
    // load of a table's data asset, it reads rows tolerantly: a missing member keeps its
    // zero value and an unknown one is ignored.
    void ImportJson(std::string_view json) {
        Wrapper wrapper = engine::JsonSerializer::FromJson<Wrapper>(json);
        _rows = std::move(wrapper.Rows);
        _idRows.reset();
    }

    bool IsIndexed() const { return _idRows.has_value(); }

    // A fresh, empty table.
    static std::shared_ptr<Self> CreateInstance() {
        const Self fresh{};
        return std::make_shared<Self>(fresh);
    }

private:
    void BuildIndex() const {
        std::unordered_map<int32_t, std::size_t> index;
        index.reserve(_rows.size());
        for (std::size_t i = 0; i < _rows.size(); ++i)
            index.try_emplace(_rows[i].ID, i); // the first row of a repeated ID wins
        _idRows = std::move(index);
    }

    std::vector<Row> _rows;
    // Positions, not pointers: rows change only through ImportJson, which drops the index.
    mutable std::optional<std::unordered_map<int32_t, std::size_t>> _idRows;
};

} // namespace game

// Declares a table class over its row type. Name() is defined with the other table names.
#define GAME_DECLARE_MASTER_TABLE(TableClass, RowType)                                                       \
    class TableClass final : public ::game::MasterTable<TableClass, RowType> {                               \
    public:                                                                                                  \
        using MasterTable::MasterTable;                                                                      \
        static std::string Name();                                                                           \
    }
