#include "calculator/FieldTextValidator.h"

#include "core/CalcFile.h"

QValidator::State FieldTextValidator::validate(QString& input, int& position) const
{
    CalcFile::KeepStorable(input, position);
    return Acceptable;
}
