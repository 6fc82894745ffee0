#pragma once

class QWidget;

// A page keeps the natural height of its groups and scrolls when the window
// is too low for all of them: content fills tab inside a frameless scroll
// area through which the page's own background shows. The tab takes the
// content; returns it.
QWidget *PlaceScrolled(QWidget *tab, QWidget *content);

template <typename Form>
Form *PlaceForm(QWidget *tab)
{
    auto *form = new Form;
    PlaceScrolled(tab, form);
    return form;
}
