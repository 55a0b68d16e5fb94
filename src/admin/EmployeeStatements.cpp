/*
 * Builds the SQL texts for the employee table 员工 and for the password in row 1 of 系统 from what the
 * editor's fields hold. Each builder returns a Statement: either the finished program text or a
 * Refusal whose reason names the first offending field. Number fields and IDs pass through
 * checkNumber, which lets only a plain number or an empty text through, while text fields pass
 * through quoteText. The fixed parts of each statement go through gb18030, so the text is GB18030
 * program text throughout.
 */
#include "admin/EmployeeStatements.h"

#include "text/Encoding.h"

#include <optional>

namespace lindquay {
namespace {

// The field's text when it may stand in the statement as a number, or the refusal.
std::optional<Refusal> checkNumber(std::string_view text, const char* fieldUtf8) {
    // An empty field passes so that the statement carries a gap such as "好评=,差评=", which SQLite
    // rejects as a syntax error when it runs.
    if (text.empty() || isPlainNumber(text)) {
        return std::nullopt;
    }
    // The reason is the field's name followed by "只能填写数字", for example "好评只能填写数字".
    return Refusal{gb18030(fieldUtf8) + gb18030("只能填写数字")};
}

// Checks 好评, then 差评, then 一般, and returns at the first refusal, so only one field is ever named
// even when several are bad.
std::optional<Refusal> checkNumbers(const EmployeeFields& fields) {
    if (auto refused = checkNumber(fields.praise, "好评")) {
        return refused;
    }
    if (auto refused = checkNumber(fields.complaints, "差评")) {
        return refused;
    }
    return checkNumber(fields.neutral, "一般");
}

} // namespace

// Works byte by byte, so "it's" becomes "it''s"; the reserve covers only a text without quotes,
// and each doubled quote grows the string further.
std::string quoteText(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '\'') {
            quoted.push_back('\'');
        }
    }
    return quoted;
}

// Accepts an optional '-', at least one digit, then optionally a '.' and at least one more digit,
// and nothing after that. So "-", "4.", ".5", "+1", "1e3" and " 1" all give false.
bool isPlainNumber(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    // Advances the shared index i and reports whether it passed at least one digit.
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

Statement passwordUpdateStatement(std::string_view newPassword) {
    // The password goes in only as quoted text, and the row is fixed at ID 1, so this builder has
    // no refusal branch.
    return gb18030("update 系统 set 管理密码='") + quoteText(newPassword) + "' where ID=1";
}

Statement employeeDeleteStatement(std::string_view id) {
    if (auto refused = checkNumber(id, "ID")) {
        return *refused;
    }
    // The ID has been checked, so it goes in unquoted; an empty ID leaves "where ID=", which
    // SQLite rejects.
    return gb18030("delete from 员工 where ID=") + std::string(id);
}

Statement employeeUpdateStatement(const EmployeeFields& fields, std::string_view id) {
    // The number fields are checked before the ID, so when both are bad the reason names the
    // number field.
    if (auto refused = checkNumbers(fields)) {
        return *refused;
    }
    if (auto refused = checkNumber(id, "ID")) {
        return *refused;
    }
    // Number fields are put in unquoted, while every text field sits between single quotes.
    return gb18030("update 员工 set 姓名='") + quoteText(fields.name) + gb18030("',性别='") +
           quoteText(fields.sex) + gb18030("',职务='") + quoteText(fields.post) +
           gb18030("',图片='") + quoteText(fields.picture) + gb18030("',好评=") + fields.praise +
           gb18030(",差评=") + fields.complaints + gb18030(",一般=") + fields.neutral +
           gb18030(",简介='") + quoteText(fields.profile) + "' where ID=" + std::string(id);
}

Statement employeeInsertStatement(const EmployeeFields& fields) {
    if (auto refused = checkNumbers(fields)) {
        return *refused;
    }
    // The new row gets no ID from here; the column list and the values follow the same order, 姓名
    // to 简介.
    return gb18030("insert into 员工 (姓名,性别,职务,图片,好评,差评,一般,简介) values('") +
           quoteText(fields.name) + "','" + quoteText(fields.sex) + "','" + quoteText(fields.post) +
           "','" + quoteText(fields.picture) + "'," + fields.praise + "," + fields.complaints +
           "," + fields.neutral + ",'" + quoteText(fields.profile) + "')";
}

} // namespace lindquay
