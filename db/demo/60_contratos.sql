/* Demo contracts and covenants: two contracts starting in March 2013, an amendment in March of a
   2012 contract, a covenant granted (subsidy) and a covenant received from the State. */

INSERT INTO CONTRATOS (CODIGO, EMPRESA, NPROLI, OBJETO, CODIF, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL)
VALUES ('005/2012', 1, '1190/2012', 'Pavimentação em paralelepípedo da Rua São Sebastião', 2, '2012-10-01', '2012-10-05', '2013-04-05', 'Diário Oficial do Município', '2012-10-03', 60000.00, '6', 'Lei 8.666/93, art. 23, I, a');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, NPROLI, OBJETO, CODIF, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL)
VALUES ('010/2013', 1, '000010/13', 'Construção da creche municipal no bairro São Pedro, com 420 m² de área construída, incluindo fornecimento de materiais e mão de obra.', 2, '2013-03-01', '2013-03-04', '2013-12-31', 'Diário Oficial do Estado do Rio de Janeiro', '2013-03-02', 780000.00, '6', 'Lei 8.666/93, art. 23, I, c');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, NPROLI, OBJETO, CODIF, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL)
VALUES ('012/2013', 1, '000015/13', 'Fornecimento parcelado de gêneros alimentícios (açúcar, café e biscoitos) para a merenda escolar.', 3, '2013-03-01', '2013-03-01', '2013-12-31', 'Diário Oficial do Município', '2013-03-02', 48000.00, '1', 'Lei 10.520/2002');

INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)
VALUES ('005/2012', '01', 'Prorrogação de prazo por 180 dias e acréscimo de 8,33% no valor do contrato de pavimentação da Rua São Sebastião', '2013-03-18', '2013-09-30', 5000.00);

INSERT INTO CADCONV (CONVENIO, NUMCONV, NOME, ESPECIF, CODIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB, VINGRUPO, VINCODIGO, FONCODIGO)
VALUES (3, '003/2013', 'Subvenção social - assistência ao idoso', 'Repasse de subvenção social à Associação Beneficente Nossa Senhora da Conceição
para atendimento a idosos em regime de centro-dia.', 9, '2013-03-08', '2013-12-31', 'Lei Municipal nº 1.250/2013', 120000.00, '2013-03-09', '002', '001', '005');
INSERT INTO CADCONV (CONVENIO, NUMCONV, NOME, ESPECIF, CODIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB, VINGRUPO, VINCODIGO, FONCODIGO)
VALUES (4, '045/2013', 'Convênio estadual - saúde da família', 'Convênio com a Secretaria de Estado de Saúde para o custeio do Programa Saúde da Família.', 13, '2013-03-20', '2014-03-19', 'Resolução SES nº 2.100/2013', 300000.00, '2013-03-22', '003', '010', '005');

INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)
VALUES (3, '01', 'Aditivo de valor para inclusão de 20 novos idosos no atendimento', '2013-03-28', '2013-12-31', 20000.00);

COMMIT;
