// The program's entry: the application, its two windows and the message loop.
#include "app/Carbone.h"
#include "layout/Dessine.h"

int main(int argc, char** argv)
{
    TApplication application;
    try {
        Application->Initialize(argc, argv);
        Application->CreateForm(CarboneForm);
        Application->CreateForm(FormDessin);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        const Exception e("");
        Application->ShowException(&e);
    }
    return 0;
}
