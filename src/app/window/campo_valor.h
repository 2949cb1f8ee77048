// An edit box for an amount of money: shows "1.234,56", takes what the user types in the Brazilian
// form and hands over the exact decimal. A spin box of doubles could not hold the amounts of a
// NUMERIC(18,2) column and clamped larger ones without a word.
#pragma once

#include "common/decimal.h"

#include <QLineEdit>

class CampoValor : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoValor(QWidget *parent = nullptr);

    // What is typed, rounded to cents; zero when the box is empty or holds no number.
    Decimal valor() const;
    // Shows the amount with two decimals and grouped thousands.
    void setValor(const Decimal &v);

signals:
    // The user typed, or setValor() put, another text.
    void valorAlterado();
};
