#pragma once

#include <QValidator>

// Keeps TAB and line ends out of an input field, typed or pasted: the calculation file
// could not hold them.
class FieldTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
